#pragma once
// The screen layer over every screen: which screen is current, and what is drawn over it each frame.

namespace vq {

class TScene;
class TIntroScene;
class TLoginScene;
class TSelectChrScene;
class TLoginNotice;
class TPlayScene;

class TDrawScreen {
public:
    struct Scenes {
        TIntroScene* intro = nullptr;
        TLoginScene* login = nullptr;
        TSelectChrScene* selectChr = nullptr;
        TLoginNotice* loginNotice = nullptr;
        TPlayScene* play = nullptr;
    };

    // The screens the layer switches between (owned by the main form).
    void SetScenes(const Scenes& scenes) { scenes_ = scenes; }

    void Initialize() {}
    void Finalize() {}

    // Leaves the current screen, makes the screen of the code current and enters it; an unknown code
    // leaves and re-enters the current screen.
    void SwitchScene(int sceneCode);
    TScene* CurrentScene() const { return current_; }

    void DrawCurrentScene();
    void DrawSystemLines() {}
    void DrawHintBox() {}
    // Clears the lines of every hint box.
    void HideHintBox() {}
    void DrawItemHintBox() {}
    void DrawScrollingLine() {}
    // Empties the system and chat message lists.
    void ClearMessageLists() {}

private:
    Scenes scenes_;
    TScene* current_ = nullptr;
};

}  // namespace vq
