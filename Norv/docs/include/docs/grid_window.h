#pragma once
// frmDocGrid: the table window. It is empty, carries its form name "frmDocGrid" (by which the main
// window tells the document windows apart) and the caption text 2478 "Tabelle"; no command of the
// program opens it yet.
#include <QWidget>

namespace docs {

class frmDocGrid : public QWidget {
 public:
  explicit frmDocGrid(QWidget* parent = nullptr);
};

}  // namespace docs
