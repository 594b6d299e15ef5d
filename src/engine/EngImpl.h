/*
 * Holds in one object the state that the engine's graphics, sound, input, resource and timer
 * operations share, with the IEng operations as its public side and private helpers beneath.
 * Settings wait in plain members until the start and device set-up read them. Between
 * Gfx_BeginScene and Gfx_FinishScene the drawing calls gather vertices in one buffer, and a change
 * of texture, draw mode or primitive kind sends the gathered batch to the device. Live render
 * targets are kept in a list, so that a device reset can release and re-make their surfaces.
 */
#pragma once
// The one engine object behind IEng. Its operations are defined by concern: Eng.cpp (object,
// states, errors and log), EngSystem.cpp (start, frame loop, finish), EngGfx.cpp (device,
// batching, draw modes), EngSound.cpp (the sound library), EngTexture.cpp, EngTarget.cpp (textures and
// targets), EngRes.cpp (resources), EngIni.cpp (ini, random, timer), EngInput.cpp (input), EngAudio.cpp
// (sound objects), EngShapes.cpp.
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Eng.h"
#include "platform/bass/Bass.h"
#include "platform/gpu/Device.h"
#include "platform/sys/SharedLibrary.h"

namespace vq::engine {

// Construction and destruction are private, so outside code can neither place this object on the
// stack nor delete it through this type; its life is governed by the references held on IEng.
class TEngImpl final : public TInterfacedObject<IEng> {
public:
    // The one engine, or nullptr while there is none.
    static TEngImpl* Instance();

    // Test hooks: the name the sound library is loaded by ("" restores the usual name), the device,
    // and the window style that state 14 chose.
    static void SetBassLibraryName(const std::string& name);
    // The engine keeps ownership. The result is nullptr before GfxStart has created the device and
    // after GfxRelease, so don't store it across a restart.
    gpu::Device* Device() { return device_.get(); }
    uint32_t WindowedStyle() const { return windowedStyle_; }
    bool SoundLoaded() const { return bassLib_ != nullptr; }
    bool Silent() const { return silent_; }
    // The sound library's functions while it is loaded, else nullptr.
    const auto* BassFunctions() const { return bassLib_ ? &bass_ : nullptr; }

    // Records an error text as the last error and writes it to the log.
    void PostError(const std::string& text);

    // System
    bool System_Initiate() override;
    void System_Finish() override;
    bool System_Start() override;
    std::string System_LastError() override;
    void System_LogText(const std::string& text) override;
    // The attribute counts the hidden object argument as number 1, hence 2 for the format and 3
    // for the first value. It lets the compiler check each call's values against the format.
    void System_LogFormat(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    bool System_ShellOpen(const std::string& target) override;
    void System_SaveShot(const char* fileName) override;
    void System_PutBool(int32_t key, bool value) override;
    void System_PutCallback(int32_t key, TEngCallback function) override;
    void System_PutWindow(int32_t key, window::HostWindow* window) override;
    void System_PutInt(int32_t key, int32_t value) override;
    void System_PutText(int32_t key, const char* text) override;
    bool System_ReadBool(int32_t key) override;
    TEngCallback System_ReadCallback(int32_t key) override;
    window::HostWindow* System_ReadWindow(int32_t key) override;
    int32_t System_ReadInt(int32_t key) override;
    std::string System_ReadText(int32_t key) override;
    // Resource
    Ref<IResource> Resource_Read(const char* name, uint32_t* size) override;
    bool Resource_AddPack(const std::string& zipFile) override;
    void Resource_DropPack(const std::string& zipFile) override;
    void Resource_DropAllPacks() override;
    std::string Resource_FullPath(const char* name) override;
    std::string Resource_FindFiles(const char* mask) override;
    std::string Resource_FindFolders(const char* mask) override;
    // Ini
    void Ini_WriteInt(const std::string& section, const std::string& key, int32_t value) override;
    int32_t Ini_ReadInt(const std::string& section, const std::string& key, int32_t def) override;
    void Ini_WriteFloat(const std::string& section, const std::string& key, float value) override;
    float Ini_ReadFloat(const std::string& section, const std::string& key, float def) override;
    void Ini_WriteText(const std::string& section, const std::string& key, const std::string& value) override;
    std::string Ini_ReadText(const std::string& section, const std::string& key, const std::string& def) override;
    // Random
    void Random_SetSeed(int32_t seed) override;
    int32_t Random_Integer(int32_t min, int32_t max) override;
    float Random_Real(float min, float max) override;
    // Timer
    float Timer_Seconds() override;
    float Timer_FrameDelta() override;
    int32_t Timer_FramesPerSecond() override;
    // Effect
    Ref<IEffect> Effect_FromMemory(const void* data, uint32_t size) override;
    Ref<IEffect> Effect_FromFile(const std::string& name) override;
    Ref<IChannel> Effect_Start(IEffect* effect) override;
    Ref<IChannel> Effect_StartEx(IEffect* effect, int32_t volume, int32_t pan, float pitch, bool loop) override;
    // Music
    Ref<IMusic> Music_FromFile(const std::string& name) override;
    Ref<IMusic> Music_FromMemory(const void* data, uint32_t size) override;
    Ref<IChannel> Music_Start(IMusic* music, bool loop, int32_t volume, int32_t order, int32_t row) override;
    void Music_Reserved(int32_t a, int32_t b) override;
    int32_t Music_Amplification(IMusic* music) override;
    int32_t Music_OrderCount(IMusic* music) override;
    void Music_SetOrderRow(IMusic* music, int32_t order, int32_t row) override;
    bool Music_OrderRow(IMusic* music, int32_t& order, int32_t& row) override;
    void Music_SetInstrumentVolume(IMusic* music, int32_t instrument, int32_t volume) override;
    int32_t Music_InstrumentVolume(IMusic* music, int32_t instrument) override;
    void Music_SetChannelVolume(IMusic* music, int32_t channel, int32_t volume) override;
    int32_t Music_ChannelVolume(IMusic* music, int32_t channel) override;
    // Stream
    Ref<IStream> Stream_FromFile(const std::string& name) override;
    Ref<IStream> Stream_FromMemory(const void* data, uint32_t size) override;
    Ref<IChannel> Stream_Start(IStream* stream, bool loop, int32_t volume) override;
    // Channel
    void Channel_SetPan(IChannel* channel, int32_t pan) override;
    void Channel_SetVolume(IChannel* channel, int32_t volume) override;
    void Channel_SetPitch(IChannel* channel, float pitch) override;
    void Channel_PauseOne(IChannel* channel) override;
    void Channel_ResumeOne(IChannel* channel) override;
    void Channel_StopOne(IChannel* channel) override;
    void Channel_PauseEvery() override;
    void Channel_ResumeEvery() override;
    void Channel_StopEvery() override;
    bool Channel_Playing(IChannel* channel) override;
    float Channel_LengthSeconds(IChannel* channel) override;
    float Channel_PosSeconds(IChannel* channel) override;
    void Channel_Seek(IChannel* channel, float seconds) override;
    void Channel_SlideTo(IChannel* channel, float seconds, int32_t volume, int32_t pan, float pitch) override;
    bool Channel_Sliding(IChannel* channel) override;
    // Input
    void Input_MousePos(float& x, float& y) override;
    void Input_MoveMouse(float x, float y) override;
    int32_t Input_WheelDelta() override;
    bool Input_MouseInWindow() override;
    bool Input_WentDown(int32_t key) override;
    bool Input_WentUp(int32_t key) override;
    bool Input_IsHeld(int32_t key) override;
    std::string Input_KeyLabel(int32_t key) override;
    int32_t Input_LastKey() override;
    int32_t Input_LastChar() override;
    bool Input_NextEvent(TEngInputEvent& event) override;
    // Gfx
    bool Gfx_BeginScene(ITarget* target) override;
    void Gfx_FinishScene() override;
    void Gfx_ClearTarget(uint32_t color) override;
    void Gfx_Line(float x1, float y1, float x2, float y2, uint32_t color, float z) override;
    void Gfx_Triangle(const TEngTriple& triple) override;
    void Gfx_Quad(const TEngQuad& quad) override;
    TEngVertex* Gfx_OpenBatch(int32_t kind, ITexture* texture, int32_t mode, int32_t& maxCount) override;
    void Gfx_CloseBatch(int32_t count) override;
    void Gfx_Clip(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void Gfx_Transform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale) override;
    // Target
    Ref<ITarget> Target_New(int32_t width, int32_t height, bool depthBuffer) override;
    Ref<ITexture> Target_Texture(ITarget* target) override;
    // Texture
    Ref<ITexture> Texture_New(int32_t width, int32_t height, uint8_t format) override;
    int32_t Gfx_PowerOfTwoOnly() override;
    Ref<ITexture> Texture_FromMemory(const void* data, uint32_t size, bool mipmaps) override;
    Ref<ITexture> Texture_FromFile(const std::string& name, bool mipmaps) override;
    int32_t Texture_Width(ITexture* texture, bool original) override;
    int32_t Texture_Height(ITexture* texture, bool original) override;
    uint32_t* Texture_LockRect(ITexture* texture, bool readOnly, int32_t left, int32_t top, int32_t width,
                               int32_t height) override;
    void Texture_UnlockRect(ITexture* texture) override;
    Ref<ITexture> Texture_FromMemoryWithAlpha(const void* colorData, uint32_t colorSize, const void* alphaData,
                                              uint32_t alphaSize, bool mipmaps) override;
    Ref<ITexture> Texture_FromFilesWithAlpha(const std::string& colorFile, const std::string& alphaFile,
                                             bool mipmaps) override;
    // Shapes
    void Gfx_Point(uint32_t color, int32_t mode, float x, float y) override;
    void Gfx_PlainLine(uint32_t color1, uint32_t color2, float x1, float y1, float x2, float y2,
                       int32_t mode) override;
    void Gfx_GammaRamp(uint8_t red, uint8_t green, uint8_t blue, uint8_t brightness, uint8_t contrast) override;
    void Gfx_Circle(uint32_t color, bool filled, float cx, float cy, float radius, int32_t mode) override;
    void Gfx_ThickCircle(int32_t width, uint32_t color, float cx, float cy, float radius, bool filled,
                         int32_t mode) override;
    void Gfx_Ellipse(uint32_t color, bool filled, float cx, float cy, float rx, float ry, int32_t mode) override;
    void Gfx_Arc(uint32_t color, bool chord, float cx, float cy, float radius, float startAngle, float endAngle,
                 bool filled, int32_t mode) override;
    void Gfx_ThickArc(uint32_t color, int32_t width, float cx, float cy, float radius, float startAngle,
                      float endAngle, bool chord, bool filled, int32_t mode) override;
    void Gfx_TriangleShape(uint32_t color, bool filled, float x1, float y1, float x2, float y2, float x3, float y3,
                           int32_t mode) override;
    void Gfx_Quadrangle(uint32_t color0, uint32_t color1, float x0, float y0, float x1, float y1, float x2, float y2,
                        float x3, float y3, uint32_t color2, uint32_t color3, bool filled, int32_t mode) override;
    void Gfx_QuadrangleF(uint32_t color, bool filled, float x0, float y0, float x1, float y1, float x2, float y2,
                         float x3, float y3, int32_t mode) override;
    void Gfx_Rectangle(uint32_t color, bool filled, float x, float y, float width, float height,
                       int32_t mode) override;
    void Gfx_Polygon(const TEngPoint* points, int32_t count, uint32_t color, bool filled, int32_t mode) override;
    void Gfx_ClosedPolygon(const std::vector<TEngPoint>& points, uint32_t color, bool filled, int32_t mode) override;

    // Live render targets register here so that they are re-made around device resets.
    void AddTarget(IInternalTarget* target);
    // Has to be called before a registered target is destroyed: the list holds plain pointers, and
    // the next reset would call into a dead object.
    void RemoveTarget(IInternalTarget* target);

private:
    friend Ref<IEng> GetEngineInterface(uint32_t version);
    TEngImpl();
    ~TEngImpl() override;

    // Graphics (EngGfx.cpp)
    bool GfxStart();
    // Both this and DeviceSetup reset the record of the current batch; a new member that mirrors
    // device state needs a line in each of them.
    void GfxRelease();
    bool DeviceSetup();
    bool DeviceReset();
    // Draws the waiting primitives and empties the batch; `relock` says whether the scene stays
    // open. They are drawn with the state in force at that moment, so call it with true before any
    // change of draw mode, texture, view, projection or viewport. Outside a scene it does nothing.
    void Flush(bool relock);
    void SetDrawMode(int32_t mode);
    // This and SetDrawMode change the device without flushing, so they belong after Flush. This
    // one also needs a device.
    void BindTexture(ITexture* texture);
    void SetFilters();
    void LoadProjection(int32_t width, int32_t height);
    // Sound (EngSound.cpp)
    bool SoundStart();
    void SoundStop();
    bool LoadBass();
    void UnloadBass();
    void ApplyVolumes();
    Ref<IStream> OpenStream(const void* data, uint32_t size, Ref<IResource> source);
    // Textures (EngTexture.cpp): a texture from a picture file in memory; `argb` asks for A8R8G8B8
    // whatever the file holds.
    Ref<ITexture> TextureFromBytes(const void* data, uint32_t size, bool argb);
    // Shapes (EngShapes.cpp): points of a ring or arc into scratch vertices 1 to n + 1, then the
    // draw of `count` primitives from scratch vertex `first`.
    void ScratchRing(float cx, float cy, float rx, float ry, float startTurn, float stepTurn, int32_t n,
                     uint32_t color);
    void DrawScratch(gpu::Primitive kind, int32_t first, int32_t count, int32_t mode);
    void DrawArc(uint32_t color, bool chord, float cx, float cy, float radius, float startAngle, float endAngle,
                 bool filled, int32_t mode);
    // Input (EngInput.cpp)
    void InputStart();
    void ClearFrameInput();
    // Resources and ini (EngRes.cpp, EngIni.cpp)
    std::string NextFound(const char* mask, bool folders);
    std::string IniValue(const std::string& section, const std::string& key);

    std::string FullPathOf(const std::string& name) const;
    void WriteLogLine(const char* text, size_t length);
    // The pointer doubles as the scene flag, so there is no second value to keep in step with it.
    bool SceneOpen() const { return lockedVertices_ != nullptr; }

    // Work space for shapes. Ring points fill vertices 1 to n + 1, so n may be at most 999: the
    // last point then lands on index 1000, the end of the array. GfxStart gives the first four
    // vertices the texture corners, clockwise from the top left.
    std::array<TEngVertex, 1001> scratch_{};
    // The window the device is created for. It is a plain pointer that has to be valid by the time
    // GfxStart copies it into the present parameters.
    window::HostWindow* engineWindow_ = nullptr;
    bool active_ = false;
    std::string lastError_;
    std::string appFolder_;  // with its trailing separator

    // A callback may be empty, so test it before the call, as DeviceReset does with
    // gfxRestoreFunc_.
    TEngCallback frameFunc_, renderFunc_, focusLostFunc_, focusGainFunc_, gfxRestoreFunc_, exitFunc_;
    std::string icon_, title_ = "Eng";
    // Size and depth are requests until GfxStart runs. It builds both sets of present parameters
    // from them and then sets screenBpp_ to 32 or 16 by the format in use. The size also serves as
    // the drawing area whenever no target is set.
    int32_t screenWidth_ = 800, screenHeight_ = 600, screenBpp_ = 32;
    // GfxStart copies zBuffer_ into the present parameters, so a later change of the member alone
    // doesn't reach the device. textureFilter_ chooses between linear and point filtering and
    // takes effect when SetFilters runs.
    bool windowed_ = false, zBuffer_ = false, textureFilter_ = true;
    std::string iniFile_, logFile_;
    bool useSound_ = true;
    // For presenting, fps_ matters only as -1 or not: -1 waits for the display, any other value
    // presents without waiting.
    int32_t sampleRate_ = 44100, fxVolume_ = 100, musVolume_ = 100, fps_ = 0;
    bool hideMouse_ = true, dontSuspend_ = false;
    window::HostWindow* hostWindow_ = nullptr;

    // Graphics device state
    gpu::PresentParams windowedParams_, fullScreenParams_;
    // Points at one of the two sets above, which live in this same object. DeviceReset uses
    // whichever set it points at, so that set must be complete before a reset.
    gpu::PresentParams* params_ = &windowedParams_;
    uint32_t windowedStyle_ = 0, fullScreenStyle_ = 0;
    // Declared ahead of currentTarget_ and curTexture_ on purpose of order: members are destroyed
    // from last to first, so those references go before the device does.
    std::unique_ptr<gpu::Device> device_;
    // Sized in DeviceSetup. A repeated set-up asks for the same size, so the storage doesn't move;
    // resizing it to a larger size during a scene could leave lockedVertices_ dangling.
    std::vector<TEngVertex> vertexBuffer_;
    // Six indices per quad, filled once per set-up. Lines and triangles are drawn without them.
    std::vector<uint16_t> indexBuffer_;
    // Not owned, in the order of registration. A reset walks the list twice, to release the
    // surfaces and then to restore them.
    std::vector<IInternalTarget*> targets_;
    // nullptr stands for the screen. The reference keeps the target alive while the device draws
    // into it, even if the caller lets go of its own.
    Ref<ITarget> currentTarget_;
    // Copies of what was last sent to the device. DeviceSetup sends them again, so without a
    // target a transform set earlier survives a reset.
    gpu::Matrix view_ = gpu::Matrix::Identity(), projection_ = gpu::Matrix::Identity();
    // The start of vertexBuffer_ while a scene is open, else nullptr. It doesn't advance as
    // primitives are added: the next one goes to primCount_ times the vertices per primitive, so
    // the fifth quad starts at vertex 16.
    TEngVertex* lockedVertices_ = nullptr;
    // The waiting batch: how many primitives (not vertices), of which kind, in which mode.
    // primKind_ is used as a divisor in Gfx_CloseBatch, so it must never be 0.
    int32_t primCount_ = 0, primKind_ = kPrimQuads, curMode_ = kModeBlend;
    // The texture bound on the device, nullptr for none. Change it through BindTexture, or the
    // drawing calls will skip a binding that is needed.
    Ref<ITexture> curTexture_;

    // Resource state: attached packs by upper-cased full path, newest first; the running search
    struct FoundEntry {
        std::string name;
        bool folder;
    };
    std::vector<std::string> packs_;
    std::string pathWork_;
    // The optional keeps apart no running search and one whose list is empty.
    std::optional<std::vector<FoundEntry>> search_;
    // An index into the list of search_, with meaning only while that holds one.
    size_t searchAt_ = 0;

    // Sound state
    std::unique_ptr<sys::SharedLibrary> bassLib_;
// Declares a null pointer with the name and type of one library function. decltype doesn't
// evaluate its operand, so naming the function here doesn't require linking against the library.
// The leading :: picks the global function rather than the member being declared.
#define VQ_BASS_MEMBER(name) decltype(&::name) name = nullptr;
    // One member per entry of VQ_BASS_FUNCTIONS, so a function added to that list gets its pointer
    // here without further work. The type name is private, but BassFunctions still hands out a
    // const pointer to the table, which callers can hold with auto.
    struct BassApi {
        VQ_BASS_FUNCTIONS(VQ_BASS_MEMBER)
    } bass_;
#undef VQ_BASS_MEMBER
    bool silent_ = false;

    // Input state
    int32_t lastKey_ = 0, lastChar_ = 0, wheelDelta_ = 0;
    float mouseX_ = 0, mouseY_ = 0;
    bool mouseOver_ = false, captured_ = false;
    // One byte per key code. Indexing with [] isn't range-checked, while the input operations take
    // a full int32_t, so a code has to lie within 0 to 255 before it is used here.
    std::array<uint8_t, 256> keyStates_{};
    std::deque<TEngInputEvent> inputQueue_;

    // Timer state
    float time_ = 0, deltaTime_ = 0;
    uint32_t fixedDelta_ = 0;
    int32_t fpsCount_ = 0;
    // Unsigned on purpose of arithmetic: a difference of two ticks stays right when the counter
    // wraps, as 5 - 0xFFFFFFFB gives 10. Compare differences, not the tick values themselves.
    uint32_t lastFrameTick_ = 0, lastFpsTick_ = 0, ticksSinceFrame_ = 0;
    int32_t frameCounter_ = 0;
};

}  // namespace vq::engine
