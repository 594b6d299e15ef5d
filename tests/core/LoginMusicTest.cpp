// The login screen's music reaches the sound output: on SDL's "disk" driver the whole program's first
// login frames write the looping login music into the output file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "MainFormGate.h"
#include "core/IntroScn.h"
#include "engine/EngImpl.h"
#include "support/AudioTestSupport.h"
#include "support/WaitFor.h"
#include "world/DrawScrn.h"

namespace vq::test {
namespace {

// The loudest 16-bit sample of the raw output.
int Peak(const std::string& bytes) {
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        peak = std::max(peak, std::abs(int(int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8))));
    return peak;
}

class LoginMusicTest : public MainFormGate {
protected:
    std::string out_ = (folder_.Path() / "out.raw").string();
    ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file_{"SDL_DISKAUDIOFILE", out_};
    ScopedEnv delay_{"SDL_DISKAUDIODELAY", "1"};
};

TEST_F(LoginMusicTest, TheLoginScreenPlaysItsMusicIntoTheOutput) {
    folder_.Write("wav/log-in-long2.wav", AsText(TestWave(200)));
    engine::TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
    TfrmMain& form = MakeForm();
    form.FormShow();
    ASSERT_TRUE(Pump([&] { return form.DrawScreen().CurrentScene() == &form.LoginScene(); }));
    // The first login frame starts the music.
    form.RenderFrame();
    ASSERT_FALSE(form.LoginScene().ShowLoginFieldsPending);
    // The mixer writes on its own thread, silence until the music comes: the output is read on as it
    // grows until a loud sample shows.
    size_t readTo = 0;
    int peak = 0;
    const bool sounded = test::WaitFor([&] {
        std::ifstream file(out_, std::ios::binary);
        file.seekg(static_cast<std::streamoff>(readTo));
        std::string more((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        more.resize(more.size() & ~size_t{1});
        readTo += more.size();
        peak = std::max(peak, Peak(more));
        return peak > kTestAmplitude / 4;
    });
    form.FormDestroy();
    engine::TEngImpl::SetBassLibraryName("");
    EXPECT_TRUE(sounded) << "the loudest sample of " << readTo << " bytes: " << peak;
}

}  // namespace
}  // namespace vq::test
