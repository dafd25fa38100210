#pragma once
// frmSearchProc: finds processors of the catalogue by their display name and adds a found one to
// the open workspace with one left click. Shown not modal, owned by the main window; one instance
// serves all calls, and Cancel only hides it, so the last search stays in it.
//
// Search text T, compared without regard to case with a processor's caption C: "*x" names the
// captions that end with x, "x*" those that begin with x, any other text those that hold it (a
// star elsewhere is an ordinary character); "" and "*" match every processor, hidden ones too.
// Each match goes to the top of the list (key: the function identifier; columns "Prozessor" and
// "ToolBox"; the pictures of the project tree's processor list), and the status panel shows text 5001 "|1 Prozessor(en) gefunden" with the count.
//
// Enter anywhere in the dialog searches, Escape hides. A click on a list column makes it the sort
// key. The window position, the column widths and the sort key are kept in the layout store
// (application "Norvalis2", section "SearchProc"), read when the dialog is made and written when
// it is destroyed.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace procdb {
class zkProcessors;
}

namespace docs {

// Whether caption C matches search text T (rules above).
bool MatchesSearch(const std::string& T, const std::string& C);

class ProcessorSearchDialog : public QDialog {
  Q_OBJECT
 public:
  // ProzAdd is called with the function identifier of an item clicked with the left button.
  ProcessorSearchDialog(std::shared_ptr<procdb::zkProcessors> catalogue,
                        std::function<void(const std::string& funId)> ProzAdd, QWidget* owner = nullptr);
  ~ProcessorSearchDialog() override;

  // The search over the text in cboSearch.
  void Search();
  QLineEdit& SearchBox() const { return *cboSearch_; }
  QTreeWidget& List() const { return *list_; }
  std::string StatusText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void itemClicked(QTreeWidgetItem* item);

  std::shared_ptr<procdb::zkProcessors> catalogue_;
  std::function<void(const std::string&)> prozAdd_;
  QLineEdit* cboSearch_;
  QTreeWidget* list_;
  QLabel* status_;
  Qt::MouseButton pressed_ = Qt::NoButton;
};

}  // namespace docs
