#pragma once
// The pixel format of an OpenGL surface on Qt: a request turns into the
// QSurfaceFormat the surface is made with, and a QSurfaceFormat is
// described in the 40-byte descriptor. No GL context is needed.

#include <QSurfaceFormat>

#include "foundation/drawing/pixel_format.h"

namespace valdoran {

// The descriptor of a surface format (the flags requested, with double
// buffering as the format has it).
TPixelFormatDescriptor DescriptorOfSurfaceFormat(const QSurfaceFormat& format,
                                                 std::uint32_t requestedFlags);

// One surface with one format (number 1 once a format was set).
class TSurfaceFormatDevice : public IPixelFormatDevice {
  public:
    int ChoosePixelFormat(const TPixelFormatDescriptor& wanted) override;
    bool SetPixelFormat(int number, const TPixelFormatDescriptor& descriptor) override;
    int GetPixelFormat() override { return number_; }
    bool DescribePixelFormat(int number, TPixelFormatDescriptor& descriptor) override;
    std::uint32_t LastError() const override { return 0; }

    // The format a surface is to be made with.
    const QSurfaceFormat& Format() const { return format_; }

  private:
    QSurfaceFormat format_;
    std::uint32_t flags_ = 0;
    int number_ = 0;
};

}  // namespace valdoran
