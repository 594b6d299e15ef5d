#pragma once
// The dialog form on a started engine with the demo folder's pictures: every control at its laid-out
// place, bound to its picture and of its picture's size, as the demo shows it.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/DialogFixture.h"
#include "platform/fs/GamePath.h"
#include "tools/DemoFolderOnce.h"
#include "world/ImageLibraries.h"

namespace vq::test {

class DemoDialogFixture : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The fixture's own skin gives way to the demo's.
        dlg->MessageBox().Libs = {};
        skin.reset();
        items.reset();
        const std::string demo = tools::test::DemoFolderOnce();
        ASSERT_FALSE(demo.empty());
        fs::SetGameFolder(demo);
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        LayOut(*dlg);
    }
    void TearDown() override {
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    // Lays a dialog form out and binds its controls' pictures.
    void LayOut(TFrmDlg& form) {
        form.LayoutGameDialogs();
        form.AssignControlImages(manager_, GameDialogLibraries());
        form.AssignLateImages();
    }

    engine::TEngDWinManager manager_;
};

}  // namespace vq::test
