/*
 * Keeps the drawing settings and the frame drawer in one state for the process, and passes the
 * engine's calls on to them. Settings, debug lines and screenshot requests can be stored before
 * Start, which creates the drawer; whatever needs the drawer goes through a lookup that throws
 * until then. DrawFrame serves the waiting screenshots first, then draws the frame for the window.
 */
#include "engine/render/Graphics.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/pipeline/FrameDrawer.h"
#include "engine/render/pipeline/Portrait.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

struct Screenshot {
    std::filesystem::path File;
    int Factor;
};

struct GraphicsState {
    render::Settings Settings;
    std::optional<render::FrameDrawer> Drawer;
    std::vector<Screenshot> Screenshots;
    std::int64_t DebugLinesSweptIn = -1;
};

GraphicsState& State() { return ProcessState<GraphicsState>(); }

render::FrameDrawer& Drawer() {
    if (!State().Drawer) throw Error("There is no graphics context");
    return *State().Drawer;
}

void SweepDebugLines() {
    const std::int64_t frame = Time::FrameNumber();
    // The sweep runs once for each frame number, whichever of DebugLine and DrawFrame comes first.
    if (std::exchange(State().DebugLinesSweptIn, frame) == frame) return;
    // A line outlives its time until its own frame is over, so one with no duration, added in
    // frame 10, is removed in frame 11.
    std::erase_if(State().Settings.DebugLines,
                  [&](const auto& line) { return line.Frame < frame && line.Until <= Time::Now(); });
}

Texture ReadOpaque(const render::RenderTarget& frame) {
    Texture picture = frame.Read();
    // Black contributes only its alpha, which makes each pixel opaque and leaves its colour alone.
    for (std::uint32_t& pixel : picture.Pixels) pixel |= colors::Black.Packed();
    return picture;
}

}  // namespace

Atmosphere& Graphics::Air() { return State().Settings.Air; }
int Graphics::Quality() { return State().Settings.Quality; }
void Graphics::SetQuality(int level) { State().Settings.Quality = ClampInt(level, LowestQuality, HighestQuality); }

void Graphics::RegisterScreenShader(std::string name, std::string source) {
    State().Settings.ScreenShaders[std::move(name)] = std::move(source);
}

bool Graphics::HasScreenShader(std::string_view name) { return State().Settings.ScreenShaders.contains(name); }

void Graphics::DebugLine(Vec3 from, Vec3 to, Color color, float duration) {
    // Sweeping here too keeps lines from piling up while no frames are drawn.
    SweepDebugLines();
    State().Settings.DebugLines.push_back({from, to, color, Time::Now() + duration, Time::FrameNumber()});
}

void Graphics::ClearDebugLines() { State().Settings.DebugLines.clear(); }

TexturePtr Graphics::Portrait(std::string name, Ref<Node> model, int size, Vec3 direction) {
    return LazyTexture(std::move(name), size, size,
                       [=] { return render::DrawPortrait(Drawer().Card, *model, size, direction); });
}

void Graphics::SaveScreenshot(std::filesystem::path file, int factor) {
    State().Screenshots.push_back({std::move(file), std::max(factor, 1)});
}

void Graphics::Start() {
    render::Gpu::RequireContext();
    // A second call checks the context again but keeps the existing drawer with what it has on the
    // card.
    if (!IsStarted()) State().Drawer.emplace(State().Settings);
}

bool Graphics::IsStarted() { return State().Drawer.has_value(); }

void Graphics::DrawFrame(const std::function<void()>& drawFlat) {
    SweepDebugLines();
    // The queue is emptied before drawing, so a screenshot asked for inside drawFlat waits for the
    // next frame and does not disturb this loop.
    for (const Screenshot& shot : std::exchange(State().Screenshots, {})) {
        // Each screenshot is a full drawing of its own, so drawFlat runs once for each and once
        // more for the window. It must not count on one call per frame.
        Guarded("a screenshot", [&] { ReadOpaque(Drawer().Draw(shot.Factor, drawFlat)).SavePng(shot.File); });
    }
    // Drawn after the screenshots, so that the latest frame is the one at screen size.
    const render::RenderTarget& frame = Drawer().Draw(1, drawFlat);
    if (frame.Type != render::RenderTarget::Kind::Window) frame.CopyTo(nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (const GLenum fault = glGetError()) Log::Error("The graphics driver reports error {:#x}", fault);
}

void Graphics::DrawFlat(std::span<const FlatVertex> triangles, const TexturePtr& texture, Rect2 clip) {
    Drawer().DrawFlat(triangles, texture, clip);
}

void Graphics::Refresh(const TexturePtr& texture) {
    // Before the start nothing has been sent to the card, so there is nothing to renew.
    if (!IsStarted()) return;
    PictureAtlas::Get().Refresh(texture);
    Drawer().Card.Assets.Refresh(texture);
}

void Graphics::Refresh(const TexturePtr& texture, glm::ivec2 corner, glm::ivec2 size) {
    if (IsStarted()) Drawer().Card.Assets.Refresh(texture, corner, size);
}

Texture Graphics::ReadFrame() {
    if (!Drawer().Latest()) throw Error("No frame has been drawn");
    return ReadOpaque(*Drawer().Latest());
}

DrawStats Graphics::LastFrameStats() {
    if (!IsStarted()) return {};
    DrawStats stats = Drawer().Card.Stats;
    // The count of sent pixels is kept with the assets, apart from the other figures, and is
    // joined to them here.
    stats.PixelsSent = Drawer().Card.Assets.PixelsSent;
    return stats;
}

}  // namespace engine
