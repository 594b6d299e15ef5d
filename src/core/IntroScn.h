#pragma once
// The screens shown before play (intro, login, character selection, login notice) and their base.
#include <cstdint>
#include <span>
#include <string>

namespace vq {

// A full-screen picture of the client; the screen layer keeps the current one and draws it each frame.
class TScene {
public:
    explicit TScene(int sceneCode) : sceneCode_(sceneCode) {}
    virtual ~TScene() = default;
    TScene(const TScene&) = delete;
    TScene& operator=(const TScene&) = delete;

    virtual void SetupScene() {}
    virtual void ReleaseScene() {}
    virtual void EnterScene() {}
    virtual void LeaveScene() {}
    // Steps and draws the screen once per frame.
    virtual void DrawScene() {}

    int SceneCode() const { return sceneCode_; }

private:
    int sceneCode_;
};

// Scene codes of the screen layer.
enum SceneCode : int {
    kSceneIntro = 0,
    kSceneLogin = 1,
    kSceneSelectChr = 3,
    kSceneLoginNotice = 6,
    kScenePlay = 7,
};

// The intro screen draws nothing.
class TIntroScene : public TScene {
public:
    TIntroScene() : TScene(kSceneIntro) {}
};

// The login screen: the background with the version text under the login window and the native
// login fields; after the login and the server choice the door opens, the fade countdown runs and the
// selection screen follows. Its pictures come from the skin library "Vq\V-GamePlan".
class TLoginScene : public TScene {
public:
    static constexpr int kBackgroundPicture = 156;
    static constexpr int kFirstDoorPicture = 157;
    static constexpr int32_t kDoorFrames = 10;
    // A door frame stays at least this long.
    static constexpr uint32_t kDoorStepMs = 300;

    TLoginScene() : TScene(kSceneLogin) {}

    void EnterScene() override;
    void LeaveScene() override;
    void DrawScene() override;

    // Takes the account and password from the login fields and sends the login when both are filled.
    void SubmitLogin();
    // After a refused login: the login fields again, the password emptied and focused.
    void ShowLoginFieldsAgain();
    // The selection gate accepted the connection: the door starts to open.
    void StartDoorOpening();
    // Hides the login, new-account and change-password windows.
    void HideEntryWindows();
    // The server reports the account's data needs updating: the player picks the server himself.
    void SetAccountUpdate(std::span<const uint8_t> accountRecord);

    std::string AccountText;  // as last taken from the login fields
    int32_t DoorFrame = 0;
    int32_t DoorFrameCount = kDoorFrames;
    uint32_t DoorTick = 0;
    bool DoorOpening = false;
    // The next frame shows the login fields and starts the login music.
    bool ShowLoginFieldsPending = false;
    // Set by the account-update message; the server list then waits for the player's choice.
    bool AccountUpdatePending = false;
};

// "版本号：2.31" at the top right, as the login screen and the login window draw it.
void DrawLoginVersionText();

// "/" separates the fields of the login and character requests: a typed text holding it would shift
// them, so it is refused.
bool RequestFieldAccepted(const std::string& text);

class TLoginNotice : public TScene {
public:
    TLoginNotice() : TScene(kSceneLoginNotice) {}
};

}  // namespace vq
