// Untextured shapes, the gamma ramp, the screenshot and the shell. Not built yet: they draw and
// save nothing.
#include "engine/EngImpl.h"

namespace vq::engine {

// Opening arbitrary targets through a shell is not offered.
bool TEngImpl::System_ShellOpen(const std::string&) { return false; }
void TEngImpl::System_SaveShot(const char*) {}

void TEngImpl::Gfx_Point(uint32_t, int32_t, float, float) {}
void TEngImpl::Gfx_PlainLine(uint32_t, uint32_t, float, float, float, float, int32_t) {}
void TEngImpl::Gfx_GammaRamp(uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) {}
void TEngImpl::Gfx_Circle(uint32_t, bool, float, float, float, int32_t) {}
void TEngImpl::Gfx_ThickCircle(int32_t, uint32_t, float, float, float, bool, int32_t) {}
void TEngImpl::Gfx_Ellipse(uint32_t, bool, float, float, float, float, int32_t) {}
void TEngImpl::Gfx_Arc(uint32_t, bool, float, float, float, float, float, bool, int32_t) {}
void TEngImpl::Gfx_ThickArc(uint32_t, int32_t, float, float, float, float, float, bool, bool, int32_t) {}
void TEngImpl::Gfx_TriangleShape(uint32_t, bool, float, float, float, float, float, float, int32_t) {}
void TEngImpl::Gfx_Quadrangle(uint32_t, uint32_t, float, float, float, float, float, float, float, float, uint32_t,
                              uint32_t, bool, int32_t) {}
void TEngImpl::Gfx_QuadrangleF(uint32_t, bool, float, float, float, float, float, float, float, float, int32_t) {}
void TEngImpl::Gfx_Rectangle(uint32_t, bool, float, float, float, float, int32_t) {}
void TEngImpl::Gfx_Polygon(const TEngPoint*, int32_t, uint32_t, bool, int32_t) {}
void TEngImpl::Gfx_ClosedPolygon(const std::vector<TEngPoint>&, uint32_t, bool, int32_t) {}

}  // namespace vq::engine
