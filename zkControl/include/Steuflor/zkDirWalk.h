#pragma once
// zkDirWalk (ProgID "Steuflor.zkDirWalk"): a control, invisible at run time, that walks a folder
// and raises ItemFound once per match. The walk is zkFile::WalkDirTree's (Ostrakit/zkFile.h):
// the same steps, order, flags, cancellation and errors; the events run synchronously inside
// WalkDirTree.
//
//   walker->ItemFound = [&](const std::string& path, const std::string& name, bool& cancel) {
//     names.push_back(name);
//   };
//   std::string folder = projectFolder;
//   walker->WalkDirTree(folder, "*.zkp", dwWalkCurDirOnly);   // folder now ends in "/"
//
// Errors: a folder that cannot be read raises error 75 (source "Ostrakit") and ends the walk.
#include <QTimer>
#include <functional>
#include <string>

#include "Ostrakit/zkFile.h"
#include "Steuflor/zkUserControl.h"

class STEUFLOR_API zkDirWalk : public zkUserControl {
 public:
  explicit zkDirWalk(QWidget* parent = nullptr);
  std::string ClassName() const override { return "zkDirWalk"; }

  // One match: the searched folder with its final "/", the name without a path, and the walk's
  // cancel flag (set it to end the whole walk).
  std::function<void(const std::string& sPath, const std::string& sFileName, bool& fCancel)> ItemFound;

  // Walks sSrcDir (a final "/" is appended to the caller's variable) for names matching the
  // wildcard pattern sSearchItem; fFlags of WalkDirConsts, Attributes the listing's mask.
  void WalkDirTree(std::string& sSrcDir, const std::string& sSearchItem,
                   int32_t fFlags = dwWalkDirNormal, int32_t Attributes = 0);

  // The control has no persisted properties; at run time it hides itself.
  void InitProperties() override;
  void ReadProperties(const zkPropertyBag& bag) override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QTimer Timer1;
};
