#include "ui/dialog/event_table.h"

#include "res/resource_ids.h"
#include "ui/dialog/quandel_dlg.h"

namespace quandel {

namespace {

struct EventRow {
  int controlId;
  Notification notification;
  void (CQuandelDlg::*handler)();
};

constexpr EventRow kEvents[] = {
    {IDOK, Notification::kClicked, &CQuandelDlg::OnCalculate},
    {IDCANCEL, Notification::kClicked, &CQuandelDlg::OnExit},
    {IDC_SAVE, Notification::kClicked, &CQuandelDlg::OnSaveCalculation},
    {IDC_LOAD, Notification::kClicked, &CQuandelDlg::OnLoadCalculation},
    {IDC_ADD_CORE, Notification::kClicked, &CQuandelDlg::OnAddCore},
    {IDC_DELETE_CORE, Notification::kClicked, &CQuandelDlg::OnDeleteCore},
    {IDC_ADD_BY_DIMENSIONS, Notification::kClicked, &CQuandelDlg::OnAddByDimensions},
    {IDC_ADD_BY_DATA, Notification::kClicked, &CQuandelDlg::OnAddByData},
    {IDC_SHAPE_E, Notification::kClicked, &CQuandelDlg::OnShapeChanged},
    {IDC_SHAPE_EI, Notification::kClicked, &CQuandelDlg::OnShapeChanged},
    {IDC_SHAPE_ER, Notification::kClicked, &CQuandelDlg::OnShapeChanged},
    {IDC_SHAPE_ETD, Notification::kClicked, &CQuandelDlg::OnShapeChanged},
    {IDC_SHAPE_OTHER, Notification::kClicked, &CQuandelDlg::OnShapeChanged},
    {IDC_MODEL_USAT, Notification::kClicked, &CQuandelDlg::OnSwitchModelUsat},
    {IDC_MODEL_RDS, Notification::kClicked, &CQuandelDlg::OnSwitchModelRds},
    {IDC_CORE_LIST, Notification::kEditChange, &CQuandelDlg::OnEditchangeCoreList},
    {IDC_CORE_LIST, Notification::kSelChange, &CQuandelDlg::OnSelchangeCoreList},
    {IDC_MATERIAL, Notification::kSelChange, &CQuandelDlg::OnSelchangeMaterial},
};

}  // namespace

bool DispatchNotification(CQuandelDlg& dialog, int controlId, Notification notification) {
  for (const EventRow& row : kEvents) {
    if (row.controlId == controlId && row.notification == notification) {
      (dialog.*row.handler)();
      return true;
    }
  }
  return false;
}

bool DispatchMenuCommand(CQuandelDlg& dialog, int commandId) {
  if (commandId != IDM_ABOUT) return false;
  dialog.OnAbout();
  return true;
}

}  // namespace quandel
