#include "docs/processor_search.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkSaveWidget.h"
#include "detail.h"
#include "procdb/catalogue.h"
#include "texts/texts.h"
#include "tree/node.h"
#include "tree/view/images.h"

namespace docs {

namespace {

using detail::lower;

QString text(int32_t n) { return QString::fromStdString(texts::GetResString(n)); }

template <class F>
void trap(const char* procedure, F&& f) {
  detail::trap("frmSearchProc", procedure, std::forward<F>(f));
}

zkSave layoutStore(zkSaveForm* form) {
  zkSave save;
  save.Application = "Norvalis2";
  save.Section = "SearchProc";
  save.Form = form;
  return save;
}

}  // namespace

bool MatchesSearch(const std::string& T, const std::string& C) {
  const std::string t = lower(T), c = lower(C);
  if (!t.empty() && t.front() == '*') {
    const std::string end = t.substr(1);
    return c.size() >= end.size() && c.compare(c.size() - end.size(), end.size(), end) == 0;
  }
  if (!t.empty() && t.back() == '*') return c.rfind(t.substr(0, t.size() - 1), 0) == 0;
  return c.find(t) != std::string::npos;
}

ProcessorSearchDialog::ProcessorSearchDialog(std::shared_ptr<procdb::zkProcessors> catalogue,
                                             std::function<void(const std::string&)> ProzAdd, QWidget* owner)
    : QDialog(owner), catalogue_(std::move(catalogue)), prozAdd_(std::move(ProzAdd)) {
  setObjectName("frmSearchProc");
  setWindowTitle(text(2490));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(15, 15, 15, 0);
  grid->setHorizontalSpacing(15);
  auto* label1 = new QLabel(text(2491), this);
  label1->setObjectName("Label1");
  cboSearch_ = new QLineEdit(this);
  cboSearch_->setObjectName("cboSearch");
  auto* search = new QPushButton(text(4), this);
  search->setObjectName("btnSearch");
  search->setAutoDefault(false);
  auto* cancel = new QPushButton(text(2), this);
  cancel->setObjectName("btnAbbr");
  cancel->setAutoDefault(false);
  auto* label2 = new QLabel(text(2492), this);
  label2->setObjectName("Label2");
  list_ = new QTreeWidget(this);
  list_->setObjectName("ListView1");
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({"Prozessor", "ToolBox"});
  // The pictures of the project tree's processor list.
  list_->headerItem()->setIcon(0, tree::view::TreeImage(tree::kImgProcessor));
  list_->headerItem()->setIcon(1, tree::view::TreeImage(tree::kImgToolBoxOpen));
  list_->setColumnWidth(0, 200);
  list_->header()->setSectionsClickable(true);
  list_->viewport()->installEventFilter(this);
  auto* statusBar = new QStatusBar(this);
  statusBar->setObjectName("StatusBar1");
  statusBar->setSizeGripEnabled(true);
  status_ = new QLabel(text(5002), statusBar);
  statusBar->addWidget(status_, 1);
  grid->addWidget(label1, 0, 0);
  grid->addWidget(cboSearch_, 0, 1);
  grid->addWidget(search, 0, 2);
  grid->addWidget(label2, 1, 0);
  grid->addWidget(cancel, 1, 2);
  grid->addWidget(list_, 2, 0, 1, 3);
  grid->addWidget(statusBar, 3, 0, 1, 3);
  resize(460, 360);

  connect(search, &QPushButton::clicked, this, [this] { trap("btnSearch_Click", [this] { Search(); }); });
  connect(cancel, &QPushButton::clicked, this, [this] { trap("btnAbbr_Click", [this] { hide(); }); });
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    trap("ListView1_ColumnClick", [&] { list_->sortByColumn(column, Qt::AscendingOrder); });
  });
  connect(list_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { trap("ListView1_ItemClick", [&] { itemClicked(item); }); });

  trap("Form_Load", [this] {
    ostrakit::WidgetForm form(*this, true);
    ostrakit::TreeWidgetListView lv(*list_);
    const zkSave save = layoutStore(&form);
    save.ReadPosition();
    save.ReadListView(lv);
  });
}

ProcessorSearchDialog::~ProcessorSearchDialog() {
  trap("Form_Unload", [this] {
    ostrakit::WidgetForm form(*this, true);
    ostrakit::TreeWidgetListView lv(*list_);
    const zkSave save = layoutStore(&form);
    save.WritePosition();
    save.WriteListView(lv);
  });
}

void ProcessorSearchDialog::Search() {
  list_->clear();
  const std::string T = cboSearch_->text().toStdString();
  int32_t count = 0;
  if (catalogue_) {
    for (int32_t i = 1; i <= catalogue_->Count(); ++i) {
      const std::shared_ptr<procdb::zkProcessor> p = catalogue_->Item(i);
      if (!MatchesSearch(T, p->Caption)) continue;
      ++count;
      auto* item = new QTreeWidgetItem({QString::fromStdString(p->Caption), QString::fromStdString(p->Toolbox)});
      item->setData(0, Qt::UserRole, QString::fromStdString(p->FunID));
      item->setIcon(0, tree::view::TreeImage(tree::kImgProcessor));
      list_->insertTopLevelItem(0, item);
    }
  }
  status_->setText(QString::fromStdString(zkCommon().Ins(texts::GetResString(5001), count)));
}

std::string ProcessorSearchDialog::StatusText() const { return status_->text().toStdString(); }

void ProcessorSearchDialog::itemClicked(QTreeWidgetItem* item) {
  if (pressed_ != Qt::LeftButton || item == nullptr || !prozAdd_) return;
  prozAdd_(item->data(0, Qt::UserRole).toString().toStdString());
}

bool ProcessorSearchDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress)
    pressed_ = static_cast<QMouseEvent*>(event)->button();
  return QDialog::eventFilter(watched, event);
}

void ProcessorSearchDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    trap("Form_KeyPress", [this] { Search(); });
    return;
  }
  QDialog::keyPressEvent(event);
}

void ProcessorSearchDialog::reject() { hide(); }

void ProcessorSearchDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  trap("Form_Activate", [this] { cboSearch_->setFocus(); });
}

}  // namespace docs
