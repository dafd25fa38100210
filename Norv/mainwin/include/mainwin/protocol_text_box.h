#pragma once
// The protocol pane txtOut: a rich text box, and above its text a line of notes that the pane
// keeps in sight while its text is replaced and scrolled. A run writes every pass's protocol into
// the text, which each pass replaces; what the run has to say for its whole length stands in the
// notes (see MainWindow's run notes). Without notes the line takes no room.
#include <QString>
#include <QTextEdit>
#include <cstdint>
#include <vector>

class QLabel;

namespace mainwin {

// The pane's colours, as the object library's text calls take them: the window-text colour, and
// dark red (red 192) for warnings.
constexpr uint32_t kPaneWindowText = 0x80000008u;
constexpr uint32_t kPaneDarkRed = 192u;

class ProtocolTextBox : public QTextEdit {
 public:
  struct Note {
    QString text;  // lines ended by CR LF or LF; empty lines are left out
    bool warning;  // in dark red, else in the line's own text colour
  };

  explicit ProtocolTextBox(QWidget* parent = nullptr);

  // Shows the notes, one after the other, each as one paragraph of its lines, a warning in dark
  // red; none hides the line. The line takes the height its notes need, at most half of the
  // pane in whole lines (its tool tip holds them all, one a line).
  void SetNotes(const std::vector<Note>& notes);
  // The line, for what it shows (its text, its place in the pane).
  const QLabel& NotesLine() const { return *notes_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeNotes();

  QLabel* notes_;
};

}  // namespace mainwin
