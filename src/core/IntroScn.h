#pragma once
// The screens shown before play (intro, login, character selection, login notice) and their base.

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

class TIntroScene : public TScene {
public:
    TIntroScene() : TScene(kSceneIntro) {}
};

class TLoginScene : public TScene {
public:
    TLoginScene() : TScene(kSceneLogin) {}

    // Starts the door animation that leads to the selection screen.
    void StartDoorOpening() {}
};

class TLoginNotice : public TScene {
public:
    TLoginNotice() : TScene(kSceneLoginNotice) {}
};

}  // namespace vq
