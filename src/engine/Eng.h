/*
 * Declares the interfaces through which the program reaches the engine and the plain structures it
 * passes to them. A caller gets IEng from GetEngineInterface, puts its states, and then draws by
 * handing over quads that carry vertices, texture and draw mode together. Screen size, colour
 * depth and the depth buffer have to be put before the device exists, since later values are
 * ignored. Textures, targets, resources and sound objects come back as Ref, while the drawing
 * structures hold plain texture pointers, so the caller must keep a reference for as long as it
 * draws. Two process-wide hooks let other code see the quads and the finished frame.
 */
#pragma once
// The 2-D engine: one engine object per process behind the IEng interface, with numbered states,
// the frame loop, the graphics device with batched drawing and draw modes, textures, and the
// smaller service families (resources, ini, random, timer, input, sound objects, shapes).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngRef.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/Vertex.h"

namespace vq::window {
// Declared without its header because only pointers to it are passed here.
class HostWindow;
}

namespace vq::engine {

using TEngVertex = gpu::Vertex;
// A callback without arguments; frame and render callbacks answer whether to skip the render step.
using TEngCallback = std::function<bool()>;

// The interface version GetEngineInterface answers for.
constexpr uint32_t kEngineVersion = 352;

// Draw modes with a name of their own; the others are numbered blending set-ups (102 to 121).
constexpr int32_t kModeAdd = 1;
// The mode DrawImageColored, DrawCachedText and DrawRect pass.
constexpr int32_t kModeBlend = 2;
constexpr int32_t kModeAdditive = 100;

// Primitive kinds of a batch.
constexpr int32_t kPrimLines = 2;
// The value of a kind equals the vertices of one primitive: 3 here, 2 for a line and 4 for a quad.
constexpr int32_t kPrimTriples = 3;
constexpr int32_t kPrimQuads = 4;

// State keys.
enum EngState : int32_t {
    // The numbers are explicit and have gaps, such as 17, 22 and 23. Each key belongs to one value
    // type: put through the function of another type it is ignored, and read that way it gives
    // false, 0, null or an empty text. This one and the next five are callbacks.
    kStateFrameFunc = 1,
    kStateRenderFunc = 2,
    kStateFocusLostFunc = 3,
    kStateFocusGainFunc = 4,
    kStateGfxRestoreFunc = 5,
    kStateExitFunc = 6,
    kStateIcon = 7,
    kStateTitle = 8,
    // Width, height and colour depth are accepted until the device exists.
    kStateScreenWidth = 9,
    kStateScreenHeight = 10,
    kStateScreenBpp = 11,
    // Accepted while there is no host window and no open scene.
    kStateWindowed = 12,
    kStateZBuffer = 13,
    // Putting true clears the window style, putting false brings the framed style back.
    kStateFrameless = 14,
    kStateIniFile = 15,
    // Putting a name empties that file at once; putting null turns the log off.
    kStateLogFile = 16,
    kStateUseSound = 18,
    kStateSampleRate = 19,
    // Stored before the sound library is loaded as well, and applied at once when it already is.
    kStateFxVolume = 20,
    kStateMusicVolume = 21,
    kStateDontSuspend = 24,
    kStateHideMouse = 25,
    // Can be read but not put: System_PutWindow accepts only the host window, and that only before
    // the engine window exists.
    kStateEngineWindow = 26,
    kStateHostWindow = 27,
    kStateTextureFilter = 28,
    // A positive number is a frame rate and sets a fixed step of 1000 / rate milliseconds; -1 asks
    // for vertical synchronisation. Ignored while a scene is open.
    kStateFps = 32,
};

// Declared early because the quad and the triple hold pointers to it.
class ITexture;

// Plain data that can be saved and put back by assignment, as the picture operations do around a
// draw. Such a copy does not keep the texture alive.
struct TEngQuad {
    TEngVertex v[4];  // top-left, top-right, bottom-right, bottom-left
    ITexture* tex;    // may be nil
    int32_t blend;    // draw mode
};

struct TEngTriple {
    TEngVertex v[3];
    // Not counted, as in the quad: the caller must hold its own reference while the triple is in
    // use.
    ITexture* tex;
    int32_t blend;
};

struct TEngPoint {
    float x, y;
};

// One queued input event (28 bytes).
struct TEngInputEvent {
    // Five integers and two floats of 4 bytes each give the 28 bytes without padding.
    int32_t type, key, flags, chr, wheel;
    float x, y;
};

class ITexture : public IInterface {
public:
    // A plain pointer that passes no ownership, in contrast to SetD3DTexture, which takes the
    // texture over.
    virtual gpu::Texture* D3DTexture() = 0;
    virtual std::string ReadName() = 0;
    virtual void WriteName(const std::string& name) = 0;
    virtual int32_t PatternWidth() = 0;
    virtual void SetPatternWidth(int32_t width) = 0;
    virtual int32_t PatternHeight() = 0;
    virtual void SetPatternHeight(int32_t height) = 0;
    virtual int32_t PatternCount() = 0;
    virtual void SetD3DTexture(std::unique_ptr<gpu::Texture> texture) = 0;
    // Width(false) is also the row step of locked pixels: with 64, pixel 3 of row 2 counted from
    // the returned pointer is at index 2 * 64 + 3 = 131. Using the width of the locked part
    // instead would slant the picture.
    virtual int32_t Width(bool original) = 0;
    virtual int32_t Height(bool original) = 0;
    // Rows of the locked pixels are Width(false) pixels apart.
    virtual uint32_t* LockPixels32(bool readOnly, int32_t left, int32_t top, int32_t width, int32_t height) = 0;
    // The same access in units of 16 bits, so it suits textures whose pixels have that size; the
    // step between rows counts pixels, not bytes.
    virtual uint16_t* LockPixels16(bool readOnly, int32_t left, int32_t top, int32_t width, int32_t height) = 0;
    // Ends a lock. The pointer from either lock call must not be used afterwards.
    virtual void UnlockPixels() = 0;
};

class ITarget : public IInterface {
public:
    virtual int32_t Width() = 0;
    virtual int32_t Height() = 0;
    // Returns a counted reference, so the texture can be held apart from the target.
    virtual Ref<ITexture> Texture() = 0;
    virtual Ref<ITexture> TextureAgain() = 0;
};

// The engine's side of a render target, reached from an ITarget by an interface query.
class IInternalTarget : public ITarget {
public:
    // Whether the target carries a depth surface.
    virtual bool DepthSurface() = 0;
    virtual void ReleaseSurfaces() = 0;
    virtual void RestoreSurfaces() = 0;
};

class IResource : public IInterface {
public:
    // The pointer comes without a reference of its own; hold the resource while reading, and read
    // no more than Size bytes.
    virtual const void* Data() = 0;
    virtual uint32_t Size() = 0;
};

class IChannel : public IInterface {
public:
    virtual uint32_t Handle() = 0;
    virtual void SetPan(int32_t pan) = 0;
    virtual void SetVolume(int32_t volume) = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual bool Playing() = 0;
    virtual bool Sliding() = 0;
    virtual float LengthSeconds() = 0;
    virtual float PosSeconds() = 0;
    virtual void Seek(float seconds) = 0;
    virtual void SlideTo(float seconds, int32_t volume, int32_t pan, float pitch) = 0;
};

// Adds the one setter for the handle, which code that holds a plain IChannel cannot reach.
class IInternalChannel : public IChannel {
public:
    virtual void SetHandle(uint32_t handle) = 0;
};

class IEffect : public IInterface {
public:
    virtual uint32_t Handle() = 0;
    virtual Ref<IChannel> Start() = 0;
    // The form with volume, pan, pitch and loop spelled out. Like Start it returns the channel,
    // through which a running sound is changed or stopped.
    virtual Ref<IChannel> StartEx(int32_t volume, int32_t pan, float pitch, bool loop) = 0;
};

class IMusic : public IInterface {
public:
    virtual uint32_t Handle() = 0;
    virtual Ref<IChannel> Start(bool loop, int32_t volume, int32_t order, int32_t row) = 0;
    virtual int32_t Amplification() = 0;
    virtual int32_t OrderCount() = 0;
    virtual void SetOrderRow(int32_t order, int32_t row) = 0;
    // Order and row come back through the references, so use them only when the answer is true.
    virtual bool OrderRow(int32_t& order, int32_t& row) = 0;
    virtual void SetInstrumentVolume(int32_t instrument, int32_t volume) = 0;
    virtual int32_t InstrumentVolume(int32_t instrument) = 0;
    virtual void SetChannelVolume(int32_t channel, int32_t volume) = 0;
    virtual int32_t ChannelVolume(int32_t channel) = 0;
};

class IStream : public IInterface {
public:
    virtual uint32_t Handle() = 0;
    virtual Ref<IChannel> Start(bool loop, int32_t volume) = 0;
    virtual Ref<IResource> Source() = 0;
};

// The engine. Operations keep their fixed order by family.
class IEng : public IInterface {
public:
    // System
    virtual bool System_Initiate() = 0;
    virtual void System_Finish() = 0;
    virtual bool System_Start() = 0;
    virtual std::string System_LastError() = 0;
    virtual void System_LogText(const std::string& text) = 0;
    // The attribute lets the compiler check arguments against the format. Its positions count the
    // hidden object pointer as 1, so the format is 2 and the first argument 3; a new parameter in
    // front would shift both.
    virtual void System_LogFormat(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
    virtual bool System_ShellOpen(const std::string& target) = 0;
    virtual void System_SaveShot(const char* fileName) = 0;
    virtual void System_PutBool(int32_t key, bool value) = 0;
    // Taken by value so that the engine can move it into its own member. Passing null removes the
    // callback.
    virtual void System_PutCallback(int32_t key, TEngCallback function) = 0;
    virtual void System_PutWindow(int32_t key, window::HostWindow* window) = 0;
    virtual void System_PutInt(int32_t key, int32_t value) = 0;
    // A null text is allowed: it empties the icon, title, ini file or log file state.
    virtual void System_PutText(int32_t key, const char* text) = 0;
    virtual bool System_ReadBool(int32_t key) = 0;
    virtual TEngCallback System_ReadCallback(int32_t key) = 0;
    virtual window::HostWindow* System_ReadWindow(int32_t key) = 0;
    virtual int32_t System_ReadInt(int32_t key) = 0;
    virtual std::string System_ReadText(int32_t key) = 0;
    // Resource
    virtual Ref<IResource> Resource_Read(const char* name, uint32_t* size) = 0;
    virtual bool Resource_AddPack(const std::string& zipFile) = 0;
    virtual void Resource_DropPack(const std::string& zipFile) = 0;
    virtual void Resource_DropAllPacks() = 0;
    virtual std::string Resource_FullPath(const char* name) = 0;
    virtual std::string Resource_FindFiles(const char* mask) = 0;
    virtual std::string Resource_FindFolders(const char* mask) = 0;
    // Ini
    virtual void Ini_WriteInt(const std::string& section, const std::string& key, int32_t value) = 0;
    virtual int32_t Ini_ReadInt(const std::string& section, const std::string& key, int32_t def) = 0;
    virtual void Ini_WriteFloat(const std::string& section, const std::string& key, float value) = 0;
    virtual float Ini_ReadFloat(const std::string& section, const std::string& key, float def) = 0;
    virtual void Ini_WriteText(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual std::string Ini_ReadText(const std::string& section, const std::string& key, const std::string& def) = 0;
    // Random
    virtual void Random_SetSeed(int32_t seed) = 0;
    virtual int32_t Random_Integer(int32_t min, int32_t max) = 0;
    virtual float Random_Real(float min, float max) = 0;
    // Timer
    virtual float Timer_Seconds() = 0;
    virtual float Timer_FrameDelta() = 0;
    virtual int32_t Timer_FramesPerSecond() = 0;
    // Effect
    virtual Ref<IEffect> Effect_FromMemory(const void* data, uint32_t size) = 0;
    virtual Ref<IEffect> Effect_FromFile(const std::string& name) = 0;
    // The calls of the sound families take plain pointers, so they do not hand over the caller's
    // reference.
    virtual Ref<IChannel> Effect_Start(IEffect* effect) = 0;
    virtual Ref<IChannel> Effect_StartEx(IEffect* effect, int32_t volume, int32_t pan, float pitch, bool loop) = 0;
    // Music
    virtual Ref<IMusic> Music_FromFile(const std::string& name) = 0;
    virtual Ref<IMusic> Music_FromMemory(const void* data, uint32_t size) = 0;
    virtual Ref<IChannel> Music_Start(IMusic* music, bool loop, int32_t volume, int32_t order, int32_t row) = 0;
    virtual void Music_Reserved(int32_t a, int32_t b) = 0;
    virtual int32_t Music_Amplification(IMusic* music) = 0;
    virtual int32_t Music_OrderCount(IMusic* music) = 0;
    virtual void Music_SetOrderRow(IMusic* music, int32_t order, int32_t row) = 0;
    virtual bool Music_OrderRow(IMusic* music, int32_t& order, int32_t& row) = 0;
    virtual void Music_SetInstrumentVolume(IMusic* music, int32_t instrument, int32_t volume) = 0;
    virtual int32_t Music_InstrumentVolume(IMusic* music, int32_t instrument) = 0;
    virtual void Music_SetChannelVolume(IMusic* music, int32_t channel, int32_t volume) = 0;
    virtual int32_t Music_ChannelVolume(IMusic* music, int32_t channel) = 0;
    // Stream
    virtual Ref<IStream> Stream_FromFile(const std::string& name) = 0;
    virtual Ref<IStream> Stream_FromMemory(const void* data, uint32_t size) = 0;
    virtual Ref<IChannel> Stream_Start(IStream* stream, bool loop, int32_t volume) = 0;
    // Channel
    virtual void Channel_SetPan(IChannel* channel, int32_t pan) = 0;
    virtual void Channel_SetVolume(IChannel* channel, int32_t volume) = 0;
    virtual void Channel_SetPitch(IChannel* channel, float pitch) = 0;
    virtual void Channel_PauseOne(IChannel* channel) = 0;
    virtual void Channel_ResumeOne(IChannel* channel) = 0;
    virtual void Channel_StopOne(IChannel* channel) = 0;
    virtual void Channel_PauseEvery() = 0;
    virtual void Channel_ResumeEvery() = 0;
    virtual void Channel_StopEvery() = 0;
    virtual bool Channel_Playing(IChannel* channel) = 0;
    virtual float Channel_LengthSeconds(IChannel* channel) = 0;
    virtual float Channel_PosSeconds(IChannel* channel) = 0;
    virtual void Channel_Seek(IChannel* channel, float seconds) = 0;
    virtual void Channel_SlideTo(IChannel* channel, float seconds, int32_t volume, int32_t pan, float pitch) = 0;
    virtual bool Channel_Sliding(IChannel* channel) = 0;
    // Input
    virtual void Input_MousePos(float& x, float& y) = 0;
    virtual void Input_MoveMouse(float x, float y) = 0;
    virtual int32_t Input_WheelDelta() = 0;
    virtual bool Input_MouseInWindow() = 0;
    virtual bool Input_WentDown(int32_t key) = 0;
    virtual bool Input_WentUp(int32_t key) = 0;
    virtual bool Input_IsHeld(int32_t key) = 0;
    virtual std::string Input_KeyLabel(int32_t key) = 0;
    virtual int32_t Input_LastKey() = 0;
    virtual int32_t Input_LastChar() = 0;
    // Fills the caller's event through the reference; look at it only when the answer is true.
    virtual bool Input_NextEvent(TEngInputEvent& event) = 0;
    // Gfx
    virtual bool Gfx_BeginScene(ITarget* target) = 0;
    virtual void Gfx_FinishScene() = 0;
    virtual void Gfx_ClearTarget(uint32_t color) = 0;
    // Takes a depth but no draw mode, unlike Gfx_PlainLine, which takes two colours and a mode but
    // no depth.
    virtual void Gfx_Line(float x1, float y1, float x2, float y2, uint32_t color, float z) = 0;
    virtual void Gfx_Triangle(const TEngTriple& triple) = 0;
    // The quad has to be used up before the call returns: DrawImage changes the picture's own
    // quad, draws, and puts the old values back at once. An implementation that kept the reference
    // for later would draw the restored values.
    virtual void Gfx_Quad(const TEngQuad& quad) = 0;
    // Returns the place to write vertices to and tells through maxCount how many primitives fit.
    // Write no more than that, then pass the number really written to Gfx_CloseBatch.
    virtual TEngVertex* Gfx_OpenBatch(int32_t kind, ITexture* texture, int32_t mode, int32_t& maxCount) = 0;
    virtual void Gfx_CloseBatch(int32_t count) = 0;
    virtual void Gfx_Clip(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void Gfx_Transform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale) = 0;
    // Target
    virtual Ref<ITarget> Target_New(int32_t width, int32_t height, bool depthBuffer) = 0;
    virtual Ref<ITexture> Target_Texture(ITarget* target) = 0;
    // Texture
    virtual Ref<ITexture> Texture_New(int32_t width, int32_t height, uint8_t format) = 0;
    virtual int32_t Gfx_PowerOfTwoOnly() = 0;
    virtual Ref<ITexture> Texture_FromMemory(const void* data, uint32_t size, bool mipmaps) = 0;
    virtual Ref<ITexture> Texture_FromFile(const std::string& name, bool mipmaps) = 0;
    virtual int32_t Texture_Width(ITexture* texture, bool original) = 0;
    virtual int32_t Texture_Height(ITexture* texture, bool original) = 0;
    // Like LockPixels32 of the texture passed in; pair it with Texture_UnlockRect.
    virtual uint32_t* Texture_LockRect(ITexture* texture, bool readOnly, int32_t left, int32_t top, int32_t width,
                                       int32_t height) = 0;
    virtual void Texture_UnlockRect(ITexture* texture) = 0;
    virtual Ref<ITexture> Texture_FromMemoryWithAlpha(const void* colorData, uint32_t colorSize, const void* alphaData,
                                                      uint32_t alphaSize, bool mipmaps) = 0;
    virtual Ref<ITexture> Texture_FromFilesWithAlpha(const std::string& colorFile, const std::string& alphaFile,
                                                     bool mipmaps) = 0;
    // Shapes
    virtual void Gfx_Point(uint32_t color, int32_t mode, float x, float y) = 0;
    virtual void Gfx_PlainLine(uint32_t color1, uint32_t color2, float x1, float y1, float x2, float y2,
                               int32_t mode) = 0;
    virtual void Gfx_GammaRamp(uint8_t red, uint8_t green, uint8_t blue, uint8_t brightness, uint8_t contrast) = 0;
    virtual void Gfx_Circle(uint32_t color, bool filled, float cx, float cy, float radius, int32_t mode) = 0;
    // Width comes before colour here, while Gfx_ThickArc has colour before width. Both are
    // integers, so swapped arguments compile without an error.
    virtual void Gfx_ThickCircle(int32_t width, uint32_t color, float cx, float cy, float radius, bool filled,
                                 int32_t mode) = 0;
    virtual void Gfx_Ellipse(uint32_t color, bool filled, float cx, float cy, float rx, float ry, int32_t mode) = 0;
    virtual void Gfx_Arc(uint32_t color, bool chord, float cx, float cy, float radius, float startAngle, float endAngle,
                         bool filled, int32_t mode) = 0;
    // The chord flag stands after the angles, whereas Gfx_Arc has it second. Flags and numbers
    // convert into each other silently, so check the order when changing a call from one to the
    // other.
    virtual void Gfx_ThickArc(uint32_t color, int32_t width, float cx, float cy, float radius, float startAngle,
                              float endAngle, bool chord, bool filled, int32_t mode) = 0;
    virtual void Gfx_TriangleShape(uint32_t color, bool filled, float x1, float y1, float x2, float y2, float x3,
                                   float y3, int32_t mode) = 0;
    // The first two colours stand before the points and the last two after them.
    virtual void Gfx_Quadrangle(uint32_t color0, uint32_t color1, float x0, float y0, float x1, float y1, float x2,
                                float y2, float x3, float y3, uint32_t color2, uint32_t color3, bool filled,
                                int32_t mode) = 0;
    virtual void Gfx_QuadrangleF(uint32_t color, bool filled, float x0, float y0, float x1, float y1, float x2,
                                 float y2, float x3, float y3, int32_t mode) = 0;
    // Takes a corner and a size, not two corners. DrawRect passes its values on to this call.
    virtual void Gfx_Rectangle(uint32_t color, bool filled, float x, float y, float width, float height,
                               int32_t mode) = 0;
    virtual void Gfx_Polygon(const TEngPoint* points, int32_t count, uint32_t color, bool filled, int32_t mode) = 0;
    // The same shape data as a vector, which brings its own count along.
    virtual void Gfx_ClosedPolygon(const std::vector<TEngPoint>& points, uint32_t color, bool filled,
                                   int32_t mode) = 0;

protected:
    // Protected, so code holding an IEng pointer cannot delete the engine; its life is managed
    // through references.
    ~IEng() = default;
};

// Called with the back buffer (0xAARRGGBB, rows of `width` pixels) when a frame of the screen is
// finished, just before it is presented: the program paints its own windows over the picture here.
using TPrePresentHook = std::function<void(uint32_t* pixels, int32_t width, int32_t height)>;
// Being inline, it is one variable shared by all files that include this header. It starts empty,
// and calling an empty function throws, so it must be tested before each call.
inline TPrePresentHook PrePresentHook;

// Called with every quad handed to Gfx_Quad before it is drawn: benchmarks record a frame's draw list
// with it to replay it elsewhere.
using TQuadObserver = std::function<void(const TEngQuad& quad)>;
// The quad is passed by reference and its owner may change it right after the draw, so a recorder
// has to copy it. The copy holds a plain texture pointer, so the recorder must also keep the
// texture alive until the replay.
inline TQuadObserver QuadObserver;

// A new reference to the one engine (made on first use) for version 352; nil for any other version.
Ref<IEng> GetEngineInterface(uint32_t version);

}  // namespace vq::engine
