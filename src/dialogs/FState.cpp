#include "dialogs/FState.h"

namespace vq {

TFrmDlg* FrmDlg = nullptr;

int TFrmDlg::ShowMessageBox(const std::string& /*gbkText*/, int /*buttons*/) { return mrCancel; }

}  // namespace vq
