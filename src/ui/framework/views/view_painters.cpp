/*
 * Keeps the painters by view type and the hooks in function-local statics, created at first use,
 * so registration works even during the start-up of other files.
 */
#include "ui/framework/views/view_painters.h"

#include <map>
#include <utility>

namespace valdoran {

namespace {

std::map<TViewKind, TViewPainter>& Painters() {
    static std::map<TViewKind, TViewPainter> painters;
    return painters;
}

}  // namespace

void RegisterViewPainter(TViewKind code, TViewPainter painter) {
    Painters()[code] = std::move(painter);
}

void ClearViewPainters() {
    Painters().clear();
}

bool HasViewPainter(TViewKind code) {
    return FindViewPainter(code) != nullptr;
}

// A registered but empty function counts as none, so a non-null result can be called. The pointer
// holds until ClearViewPainters; registering the type again changes the painter behind it.
const TViewPainter* FindViewPainter(TViewKind code) {
    const auto found = Painters().find(code);
    return found == Painters().end() || !found->second ? nullptr : &found->second;
}

TViewPainterHooks& ViewPainterHooks() {
    static TViewPainterHooks hooks;
    return hooks;
}

void ResetViewPainterHooks() {
    ViewPainterHooks() = TViewPainterHooks{};
}

bool PainterUserMode() {
    const auto& hook = ViewPainterHooks().userMode;
    return hook && hook();
}

}  // namespace valdoran
