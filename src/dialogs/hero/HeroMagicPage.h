#pragma once
// The hero state window's magic page (first group) and inner-force skill page (second group).
#include <cstdint>
#include <string>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDConTrol;
}

class TClientMagic;

// A hero magic's row name: its name, with "[关]" while the hero leaves it unused, cut to 16 bytes; and
// its hint's title, the name and "：" cut to 14 bytes. Both cuts fall on character boundaries.
std::string HeroMagicRowName(const TClientMagic& magic);
std::string HeroMagicHintTitle(const TClientMagic& magic);

class THeroMagicPage : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    // Draw the pages; left, top: the hero state window's corner on screen.
    void PaintMagics(int left, int top);
    void PaintInnerSkills(int left, int top);
    // Back to the first page of each list (the window does it when the page is chosen).
    void FirstMagicPage();
    void FirstSkillPage();

    // An icon row switches its magic on or off for the hero (request 1046); the arrows page the
    // magic list.
    void DStMagHero1DirectPaint(engine::TEngDConTrol* sender);
    void DStMagHero1Click(engine::TEngDConTrol* sender);
    void DSHPageUpClick(engine::TEngDConTrol* sender);

    // The page of the magic list (six a page) and its first entry; the same for the inner skills.
    int32_t HeroMagicPage = 0;
    int32_t HeroMagicTop = 0;
    int32_t HeroSkillPage = 0;
    int32_t HeroSkillTop = 0;
};

}  // namespace vq
