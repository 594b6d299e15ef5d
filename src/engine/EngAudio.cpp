// Sound objects over the run-time sound library. Not built yet: every operation answers nil,
// false, 0 or -1 and plays nothing, as they do while the library is not loaded.
#include "engine/EngImpl.h"

namespace vq::engine {

Ref<IEffect> TEngImpl::Effect_FromMemory(const void*, uint32_t) { return nullptr; }
Ref<IEffect> TEngImpl::Effect_FromFile(const std::string&) { return nullptr; }
Ref<IChannel> TEngImpl::Effect_Start(IEffect*) { return nullptr; }
Ref<IChannel> TEngImpl::Effect_StartEx(IEffect*, int32_t, int32_t, float, bool) { return nullptr; }

Ref<IMusic> TEngImpl::Music_FromFile(const std::string&) { return nullptr; }
Ref<IMusic> TEngImpl::Music_FromMemory(const void*, uint32_t) { return nullptr; }
Ref<IChannel> TEngImpl::Music_Start(IMusic*, bool, int32_t, int32_t, int32_t) { return nullptr; }
void TEngImpl::Music_Reserved(int32_t, int32_t) {}
int32_t TEngImpl::Music_Amplification(IMusic*) { return -1; }
int32_t TEngImpl::Music_OrderCount(IMusic*) { return -1; }
void TEngImpl::Music_SetOrderRow(IMusic*, int32_t, int32_t) {}
bool TEngImpl::Music_OrderRow(IMusic*, int32_t&, int32_t&) { return false; }
void TEngImpl::Music_SetInstrumentVolume(IMusic*, int32_t, int32_t) {}
int32_t TEngImpl::Music_InstrumentVolume(IMusic*, int32_t) { return -1; }
void TEngImpl::Music_SetChannelVolume(IMusic*, int32_t, int32_t) {}
int32_t TEngImpl::Music_ChannelVolume(IMusic*, int32_t) { return -1; }

Ref<IStream> TEngImpl::Stream_FromFile(const std::string&) { return nullptr; }
Ref<IStream> TEngImpl::Stream_FromMemory(const void*, uint32_t) { return nullptr; }
Ref<IChannel> TEngImpl::Stream_Start(IStream*, bool, int32_t) { return nullptr; }

void TEngImpl::Channel_SetPan(IChannel*, int32_t) {}
void TEngImpl::Channel_SetVolume(IChannel*, int32_t) {}
void TEngImpl::Channel_SetPitch(IChannel*, float) {}
void TEngImpl::Channel_PauseOne(IChannel*) {}
void TEngImpl::Channel_ResumeOne(IChannel*) {}
void TEngImpl::Channel_StopOne(IChannel*) {}
void TEngImpl::Channel_PauseEvery() {}
void TEngImpl::Channel_ResumeEvery() {}
void TEngImpl::Channel_StopEvery() {}
bool TEngImpl::Channel_Playing(IChannel*) { return false; }
float TEngImpl::Channel_LengthSeconds(IChannel*) { return -1; }
float TEngImpl::Channel_PosSeconds(IChannel*) { return -1; }
void TEngImpl::Channel_Seek(IChannel*, float) {}
void TEngImpl::Channel_SlideTo(IChannel*, float, int32_t, int32_t, float) {}
bool TEngImpl::Channel_Sliding(IChannel*) { return false; }

}  // namespace vq::engine
