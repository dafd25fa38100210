#pragma once
// The frame every dialog export of the library follows:
//
//   ZK_EXPORT(DlgKNN) { return classifier::runDialog<classifier::DKNN, classifier::KnnParams>(); }
//
// where DKNN derives from ClassifierDialog and builds its controls, exchanges and enabling in its
// constructor from the parameter object it is given. runDialog reads every parameter of the
// processor into the parameter class before anything is shown (a failing read leaves the export
// with the kernel's exception and no dialog), makes the dialog, runs it modally, and on OK only
// writes every parameter back, in index order, whether the user changed it or not: all of them or
// none (storeAllOrNone). Returns 1 after OK and after Cancel alike; a refused store leaves the
// export with the kernel's exception. Nothing outlives the call.
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/param_dialog.h"
#include "zkEx.h"
#include "zkParameter.h"

namespace classifier {

// Dialog members that hold a parameter in another form than the parameter class: kept for the
// dialog's run and written back into the parameter class after an accepted OK, before the
// parameters are stored.
class DialogMembers {
 public:
  // A radio group from button firstId whose buttons stand for the values first, first + 1, ...:
  // a value outside them checks no button, and no checked button writes first - 1 (so "Euklid"
  // with first 1: 1 the first button, 2 the second, none 0).
  void exchangeRadio(plat::qt::ParamDialog& dlg, int firstId, int32_t& value, int32_t first) {
    const int64_t shown = static_cast<int64_t>(value) - first;
    int32_t& index = indices_.emplace_back(shown < 0 || shown > INT32_MAX ? -1 : static_cast<int32_t>(shown));
    dlg.exchangeRadio(firstId, index);
    commits_.push_back([&value, &index, first] { value = index + first; });
  }

  // A check box for a switch the processor takes as on for exactly 1: ticked only for 1, so that
  // OK without a change keeps what a run does; it writes 1 ticked and 0 clear.
  void exchangeExactCheck(plat::qt::ParamDialog& dlg, int id, int32_t& value) {
    int32_t& state = indices_.emplace_back(value == 1 ? 1 : 0);
    dlg.exchangeCheck(id, state);
    commits_.push_back([&value, &state] { value = state; });
  }

  void commit() const {
    for (const auto& c : commits_) c();
  }

 private:
  std::deque<int32_t> indices_;
  std::deque<std::function<void()>> commits_;
};

// The base of the library's dialogs: a parameter dialog with the members that hold parameters in
// another form while it runs.
class ClassifierDialog : public plat::qt::ParamDialog {
 public:
  ClassifierDialog(const std::string& caption, int width, int height) : ParamDialog(caption, width, height) {}
  // Writes the members back into the parameter object; after an accepted OK only.
  void commitMembers() const { members.commit(); }

 protected:
  DialogMembers members;
};

// The numeric value of every parameter as the kernel holds it; none for a text parameter, whose
// value the kernel keeps elsewhere and the dialogs do not write.
inline std::vector<std::optional<VARIANT>> storedValues() {
  std::vector<std::optional<VARIANT>> values(static_cast<size_t>(Parameter::zkGetPCount()));
  for (size_t i = 0; i < values.size(); ++i) {
    try {
      values[i] = Parameter::zkGetParameter(static_cast<LONG>(i));
    } catch (zkEx* text) {
      delete text;
    }
  }
  return values;
}

// Writes every parameter through params.zkSetParams(), or none: when the kernel refuses a store
// (a value its parameter's type cannot take, a type code the typed store does not match), every
// parameter written before it takes the value it held before, and then the refusal passes on. So a
// box's parameters are never left half old and half new.
template <class Params>
void storeAllOrNone(const Params& params) {
  const std::vector<std::optional<VARIANT>> before = storedValues();
  try {
    params.zkSetParams();
  } catch (zkEx* refused) {
    std::unique_ptr<zkEx> keep(refused);  // freed should putting a value back fail
    const std::vector<std::optional<VARIANT>> now = storedValues();
    for (size_t i = 0; i < before.size() && i < now.size(); ++i)
      if (before[i] && now[i] && std::memcmp(&*before[i], &*now[i], sizeof(VARIANT)) != 0)
        Parameter::zkSetParameter(static_cast<LONG>(i), *before[i]);
    throw keep.release();
  }
}

template <class Dialog, class Params>
int runDialog() {
  plat::qt::DialogSession session;
  Params params;
  params.zkGetParams();
  Dialog dlg(params);
  if (dlg.exec() == plat::IDOK) {
    dlg.commitMembers();
    storeAllOrNone(params);
  }
  return 1;
}

}  // namespace classifier
