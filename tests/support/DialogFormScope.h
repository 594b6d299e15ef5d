#pragma once
// A dialog form installed as the program's one for the time of a test, whose message boxes are not
// opened: their texts are recorded and each is answered with `answer`.
#include <string>
#include <vector>

#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"

namespace vq::test {

struct DialogFormScope {
    DialogFormScope() {
        FrmDlg = &dlg;
        dlg.MessageBox().Answerer = [this](const std::string& text, int /*buttons*/) {
            boxes.push_back(text);
            return answer;
        };
    }
    ~DialogFormScope() { FrmDlg = nullptr; }
    DialogFormScope(const DialogFormScope&) = delete;
    DialogFormScope& operator=(const DialogFormScope&) = delete;

    TFrmDlg dlg;
    std::vector<std::string> boxes;
    int answer = mrOk;
};

}  // namespace vq::test
