#pragma once
// The person objects (element kind 37) of the visualisation that the person
// routines change: their rotation angle and their movement kind. The
// visualisation display installs its own; without one no object shows a
// person and nothing is changed.

#include <cstdint>
#include <vector>

#include "foundation/numbers/real6.h"

namespace valdoran {

class IVisuPersonObjects {
  public:
    virtual ~IVisuPersonObjects() = default;
    // The objects linked to person p, in index order.
    virtual std::vector<int> PersonVisuObjects(int person) = 0;
    // The rotation angle, the real as given.
    virtual void SetVisuObjectAngle(int object, Extended drehwinkel) = 0;
    virtual void SetVisuObjectMoveKind(int object, std::uint8_t moveKind) = 0;
};

// The installed objects (null: none); the installer keeps them alive.
IVisuPersonObjects* VisuPersonObjects();
void InstallVisuPersonObjects(IVisuPersonObjects* objects);

}  // namespace valdoran
