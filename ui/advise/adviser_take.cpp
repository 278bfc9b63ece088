#include "ui/advise/adviser_take.h"

#include "calc/materials.h"
#include "catalogue/catalogue_change.h"
#include "catalogue/catalogue_text.h"
#include "platform/cp1251.h"
#include "res/resource_ids.h"
#include "texts/pattern.h"
#include "texts/tables.h"
#include "texts/window_texts.h"
#include "ui/dialog/bindings.h"
#include "ui/dialog/event_table.h"

namespace quandel {

namespace {

constexpr int kDataEdits[] = {IDC_AE, IDC_AN, IDC_LE, IDC_VE, IDC_MU};
constexpr int kDimensionEdits[] = {IDC_DIM_A, IDC_DIM_B, IDC_DIM_C, IDC_DIM_D, IDC_DIM_H, IDC_DIM_LOW_H, IDC_DIM_I};

// Holds the handlers' calculations back for as long as it lives.
class HeldCalculations {
 public:
  explicit HeldCalculations(CQuandelDlg& dialog) : dialog_(dialog), wasHeld_(dialog.calculationsHeld()) {
    dialog_.HoldCalculations(true);
  }
  ~HeldCalculations() { dialog_.HoldCalculations(wasHeld_); }
  HeldCalculations(const HeldCalculations&) = delete;
  HeldCalculations& operator=(const HeldCalculations&) = delete;

 private:
  CQuandelDlg& dialog_;
  bool wasHeld_;
};

// Leaves both addition modes, as unticking their boxes does.
void LeaveAdditionModes(CQuandelDlg& dialog, Controls& controls) {
  for (const int box : {IDC_ADD_BY_DIMENSIONS, IDC_ADD_BY_DATA}) {
    if (!controls.IsChecked(box)) continue;
    controls.SetChecked(box, false);
    DispatchNotification(dialog, box, Notification::kClicked);
  }
}

// Clicks the shape's button (the list is then filled with the shape's cores).
void ClickShape(CQuandelDlg& dialog, Controls& controls, int shape) {
  const std::vector<int>& buttons = RadioGroupOf(&DesignSheet::m_nShape);
  if (shape < 0 || static_cast<size_t>(shape) >= buttons.size()) return;
  for (size_t i = 0; i < buttons.size(); ++i) controls.SetChecked(buttons[i], static_cast<int>(i) == shape);
  DispatchNotification(dialog, buttons[static_cast<size_t>(shape)], Notification::kClicked);
}

int ItemIndex(const Controls& controls, int id, const std::string& text) {
  const int count = controls.GetCount(id);
  for (int i = 0; i < count; ++i)
    if (controls.GetItemText(id, i) == text) return i;
  return -1;
}

// Picks the material list's item `material` ("" or an unknown text: none), as the user would.
void PickMaterial(CQuandelDlg& dialog, Controls& controls, const std::string& material) {
  controls.SetCurSel(IDC_MATERIAL, material.empty() ? -1 : ItemIndex(controls, IDC_MATERIAL, material));
  DispatchNotification(dialog, IDC_MATERIAL, Notification::kSelChange);
}

// The calculation that ends a take or an undo: "Рассчитать!", with the handlers' calculations let go.
void Calculate(CQuandelDlg& dialog) { DispatchNotification(dialog, IDOK, Notification::kClicked); }

bool ListsCore(const CQuandelDlg& dialog, int shape, const std::string& name) {
  for (const std::string& item : ScanCoreList(dialog.m_strBaseCores, shape))
    if (item == name) return true;
  return false;
}

TakeOutcome SelectCore(CQuandelDlg& dialog, Controls& controls, const advise::AdvisedCore& core,
                       const std::string& gapText) {
  LeaveAdditionModes(dialog, controls);
  if (!controls.IsChecked(RadioGroupOf(&DesignSheet::m_nShape)[static_cast<size_t>(core.listShape)]))
    ClickShape(dialog, controls, core.listShape);
  const int index = ItemIndex(controls, IDC_CORE_LIST, core.catalogueName);
  if (index < 0) return TakeOutcome::kNotFound;
  controls.SetCurSel(IDC_CORE_LIST, index);
  DispatchNotification(dialog, IDC_CORE_LIST, Notification::kSelChange);
  controls.SetText(IDC_GAP, gapText);
  return TakeOutcome::kTaken;
}

// Types a core's name, data and material in the add-by-data mode of the shape `shape`.
void TypeCoreData(CQuandelDlg& dialog, Controls& controls, int shape, const std::string& typedName,
                  const std::array<std::string, 5>& data, const std::string& material) {
  if (controls.IsChecked(IDC_ADD_BY_DIMENSIONS)) {
    controls.SetChecked(IDC_ADD_BY_DIMENSIONS, false);
    DispatchNotification(dialog, IDC_ADD_BY_DIMENSIONS, Notification::kClicked);
  }
  ClickShape(dialog, controls, shape);
  if (!controls.IsChecked(IDC_ADD_BY_DATA)) {
    controls.SetChecked(IDC_ADD_BY_DATA, true);
    DispatchNotification(dialog, IDC_ADD_BY_DATA, Notification::kClicked);
  }
  controls.SetText(IDC_CORE_LIST, typedName);
  DispatchNotification(dialog, IDC_CORE_LIST, Notification::kEditChange);
  for (size_t i = 0; i < data.size(); ++i) controls.SetText(kDataEdits[i], data[i]);
  if (!material.empty()) PickMaterial(dialog, controls, material);
}

void TypeAdvisedCoreData(CQuandelDlg& dialog, Controls& controls, const advise::AdvisedCore& core, int shape) {
  TypeCoreData(dialog, controls, shape, Cp1251(core.shapeName),
               {core.aeText, core.anText, core.leText, core.veText, core.muText},
               IsKnownMaterial(core.materialId) ? MaterialName(core.materialId) : std::string());
}

// Puts the window's core, gap and material back as `before` holds them (calculations held).
void PutBack(CQuandelDlg& dialog, Controls& controls, const CoreBeforeTake& before) {
  using Mode = CoreBeforeTake::Mode;
  LeaveAdditionModes(dialog, controls);
  ClickShape(dialog, controls, before.shape);
  bool selected = false;
  if (before.mode == Mode::kList) {
    const int index = ItemIndex(controls, IDC_CORE_LIST, before.listText);
    if (index >= 0) {
      controls.SetCurSel(IDC_CORE_LIST, index);
      DispatchNotification(dialog, IDC_CORE_LIST, Notification::kSelChange);
      selected = true;
    }
  }
  if (before.mode == Mode::kByDimensions) {
    controls.SetChecked(IDC_ADD_BY_DIMENSIONS, true);
    DispatchNotification(dialog, IDC_ADD_BY_DIMENSIONS, Notification::kClicked);
    controls.SetText(IDC_CORE_LIST, before.listText);
    DispatchNotification(dialog, IDC_CORE_LIST, Notification::kEditChange);
    for (size_t i = 0; i < before.dimensions.size(); ++i) controls.SetText(kDimensionEdits[i], before.dimensions[i]);
    for (size_t i = 0; i < before.data.size(); ++i) controls.SetText(kDataEdits[i], before.data[i]);
  } else if (!selected) {
    // Typed data, or a listed core the catalogue no longer lists: its data as they were shown.
    TypeCoreData(dialog, controls, before.shape, before.listText, before.data, std::string());
  }
  PickMaterial(dialog, controls, before.material);
  controls.SetText(IDC_GAP, before.gap);
  dialog.m_strLastCore = before.lastCore;
}

// The take's steps, calculations held; `added` receives the values of a core added to the catalogue.
TakeOutcome TakeSteps(CQuandelDlg& dialog, Controls& controls, Prompts& prompts, const advise::AdvisedCore& core,
                      const std::string& gapText, CoreBeforeTake& before) {
  if (core.listShape < 0 || static_cast<size_t>(core.listShape) >= RadioGroupOf(&DesignSheet::m_nShape).size()) {
    TypeAdvisedCoreData(dialog, controls, core, kShapeOther);
    controls.SetText(IDC_GAP, gapText);
    return TakeOutcome::kTakenByData;
  }
  if (core.source == advise::CoreSource::kCatalogue) {
    if (!ListsCore(dialog, core.listShape, core.catalogueName)) return TakeOutcome::kNotFound;
    return SelectCore(dialog, controls, core, gapText);
  }

  // A standard core: added by its data, unless the catalogue already holds its name.
  if (LocateCoreName(dialog.m_strBaseCores, core.catalogueName) != std::string::npos)
    return TakeOutcome::kNameInUse;
  if (prompts.ShowMessage(Cp1251(AdditionQuestion(core)), Cp1251(texts::Text(texts::WindowText::kAdviserCaption)), MessageButtons::OkCancel) !=
      MessageAnswer::Ok)
    return TakeOutcome::kDeclined;
  TypeAdvisedCoreData(dialog, controls, core, core.listShape);
  DispatchNotification(dialog, IDC_ADD_CORE, Notification::kClicked);
  if (controls.IsChecked(IDC_ADD_BY_DATA) || dialog.m_strCoreName != core.catalogueName)
    return TakeOutcome::kAdditionFailed;
  before.addedName = core.catalogueName;
  before.addedValues = GetListedCoreValues(dialog.m_strBaseCores, core.catalogueName);
  controls.SetText(IDC_GAP, gapText);
  return TakeOutcome::kTaken;
}

}  // namespace

std::string TakeOutcomeText(TakeOutcome outcome, const advise::AdvisedCore& core) {
  switch (outcome) {
    case TakeOutcome::kTaken:
    case TakeOutcome::kDeclined:
      return "";
    case TakeOutcome::kTakenByData:
      return texts::Fill(texts::Text(texts::WindowText::kTakenByData), {}, {{'n', core.name}});
    case TakeOutcome::kNotFound:
      return texts::Fill(texts::Text(texts::WindowText::kTakeNotFound), {}, {{'n', core.name}});
    case TakeOutcome::kNameInUse:
      return texts::Fill(texts::Text(texts::WindowText::kTakeNameInUse), {}, {{'n', core.name}});
    case TakeOutcome::kAdditionFailed:
      return texts::Fill(texts::Text(texts::WindowText::kTakeAdditionFailed), {}, {{'n', core.name}});
  }
  return "";
}

std::string AdditionQuestion(const advise::AdvisedCore& core) {
  return texts::Fill(texts::Text(texts::WindowText::kAddQuestionData), {},
                     {{'n', core.name}, {'a', core.aeText}, {'c', core.anText}, {'l', core.leText}, {'s', core.veText},
                      {'m', core.muText}}) +
         texts::Fill(texts::Text(texts::WindowText::kAddQuestionSource), {}, {{'n', core.shapeName}, {'m', core.material}});
}

CoreBeforeTake CaptureCoreBeforeTake(const CQuandelDlg& dialog, const Controls& controls) {
  CoreBeforeTake before;
  if (controls.IsChecked(IDC_ADD_BY_DATA))
    before.mode = CoreBeforeTake::Mode::kByData;
  else if (controls.IsChecked(IDC_ADD_BY_DIMENSIONS))
    before.mode = CoreBeforeTake::Mode::kByDimensions;
  before.shape = dialog.m_nShape;
  const std::vector<int>& buttons = RadioGroupOf(&DesignSheet::m_nShape);
  for (size_t i = 0; i < buttons.size(); ++i)
    if (controls.IsChecked(buttons[i])) before.shape = static_cast<int>(i);
  before.listText = controls.GetText(IDC_CORE_LIST);
  const int material = controls.GetCurSel(IDC_MATERIAL);
  before.material = material >= 0 ? controls.GetItemText(IDC_MATERIAL, material) : std::string();
  before.gap = controls.GetText(IDC_GAP);
  for (size_t i = 0; i < before.data.size(); ++i) before.data[i] = controls.GetText(kDataEdits[i]);
  for (size_t i = 0; i < before.dimensions.size(); ++i) before.dimensions[i] = controls.GetText(kDimensionEdits[i]);
  before.lastCore = dialog.m_strLastCore;
  return before;
}

TakeOutcome TakeIntoMainWindow(CQuandelDlg& dialog, Controls& controls, Prompts& prompts,
                               const advise::AdvisedCore& core, const std::string& gapText,
                               std::optional<CoreBeforeTake>* before) {
  CoreBeforeTake previous = CaptureCoreBeforeTake(dialog, controls);
  TakeOutcome outcome;
  {
    HeldCalculations held(dialog);
    outcome = TakeSteps(dialog, controls, prompts, core, gapText, previous);
    // A take that could not be finished leaves the window as it was: nothing to calculate.
    if (outcome == TakeOutcome::kNotFound || outcome == TakeOutcome::kAdditionFailed)
      PutBack(dialog, controls, previous);
  }
  if (outcome != TakeOutcome::kTaken && outcome != TakeOutcome::kTakenByData) return outcome;
  Calculate(dialog);
  if (before != nullptr) *before = std::move(previous);
  return outcome;
}

UndoOutcome UndoTake(CQuandelDlg& dialog, Controls& controls, FileStore& files, const CoreBeforeTake& before) {
  UndoOutcome outcome;
  outcome.coreName = before.addedName;
  if (!before.addedName.empty()) {
    const CatalogueChange change =
        RemoveCatalogueEntryHolding(files, dialog.CataloguePath(), before.addedName, before.addedValues);
    switch (change.status) {
      case CatalogueChangeStatus::kDone:
        dialog.m_strBaseCores = change.text;
        outcome.catalogue = UndoCatalogue::kRemoved;
        break;
      case CatalogueChangeStatus::kNotFound:
        dialog.m_strBaseCores = change.text;
        outcome.catalogue = UndoCatalogue::kEntryChanged;
        break;
      case CatalogueChangeStatus::kUnreadable:
      case CatalogueChangeStatus::kWriteFailed:
        outcome.catalogue = UndoCatalogue::kFailed;
        outcome.reason = change.reason;
        break;
    }
  }
  {
    HeldCalculations held(dialog);
    PutBack(dialog, controls, before);
  }
  Calculate(dialog);
  return outcome;
}

std::string UndoOutcomeText(const UndoOutcome& outcome) {
  const std::string name = Cp1251ToUtf8(outcome.coreName);
  switch (outcome.catalogue) {
    case UndoCatalogue::kUntouched:
    case UndoCatalogue::kRemoved:
      return "";
    case UndoCatalogue::kEntryChanged:
      return texts::Fill(texts::Text(texts::Phrase::kUndoTakeEntryChanged), {}, {{'n', name}});
    case UndoCatalogue::kFailed:
      return texts::Fill(texts::Text(texts::Phrase::kUndoTakeRemovalFailed), {},
                         {{'n', name}, {'s', Cp1251ToUtf8(outcome.reason)}});
  }
  return "";
}

TakeOutcome CoreTakes::Take(Prompts& prompts, const advise::AdvisedCore& core, const std::string& gapText) {
  std::optional<CoreBeforeTake> before;
  const TakeOutcome outcome = TakeIntoMainWindow(dialog_, controls_, prompts, core, gapText, &before);
  if (before) {
    before_ = std::move(before);
    Changed();
  }
  return outcome;
}

UndoOutcome CoreTakes::Undo() {
  if (!before_) return {};
  const CoreBeforeTake before = std::move(*before_);
  before_.reset();
  const UndoOutcome outcome = UndoTake(dialog_, controls_, files_, before);
  Changed();
  return outcome;
}

}  // namespace quandel
