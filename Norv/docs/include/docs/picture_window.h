#pragma once
// frmDocPic: the document window that shows one picture (a bitmap, JPEG or GIF file, or the
// picture a run's display processor wrote). The picture is read into memory at once, so the file
// may go away afterwards (the run deletes its temporary picture file once it is shown).
//
// So far the window shows the picture at its own size in a scrolled view, remembers the file it
// came from, saves it as a Windows bitmap and prints it.
#include <QImage>
#include <string>

#include "docs/doc_window.h"

class QLabel;
class QScrollArea;

namespace docs {

class PictureWindow : public DocWindow {
  Q_OBJECT
 public:
  explicit PictureWindow(DocHost& host, QWidget* parent = nullptr);

  // Reads the picture file and shows it; the path becomes FileName. False, with nothing changed,
  // when the file is missing or is no picture. A new window (newWindow) or a picture of another
  // size scrolls the view back to the top-left corner.
  bool LoadPic(const std::string& path, bool newWindow);
  std::string FileName() const override { return fileName_; }
  // When the file may be written (zkFile::CheckForWrite with its messages), writes the picture
  // as a Windows bitmap and makes the file the window's file and caption; a write that fails is
  // reported in a message box.
  void Save(const std::string& path) override;
  // Prints the picture on the default printer, fitted to the page; nothing without a printer.
  void PrintOut() override;
  const QImage& Picture() const { return picture_; }

 private:
  QScrollArea* view_;
  QLabel* label_;
  QImage picture_;
  std::string fileName_;
};

}  // namespace docs
