// The text output saved as plain text (Windows-1252) or rich text and read back: the text comes
// back as the window holds it, or the plain-text save is refused naming the character and the
// old file stays byte for byte.
#include <rapidcheck/gtest.h>

#include <QMdiArea>
#include <QTextEdit>
#include <filesystem>

#include "docs/text_window.h"
#include "norvalis/testing/user_values.h"
#include "platform/codepage.h"
#include "test_support.h"

namespace docs::test {
namespace {

using norvalis::testing::readFile;
using norvalis::testing::writeFile;

const std::string kOld("alt\0\xFF", 5);

// The text of a rich-text file as the save writes it: the body after the header, with its
// escapes for the code page's bytes, UTF-16 units, paragraphs, tabs and the three marks.
QString rtfBody(const std::string& rtf) {
  const std::string_view start = "\\uc1\\pard\\f0\\fs";
  size_t i = rtf.find(start);
  if (i == std::string::npos) return "<no body>";
  i = rtf.find(' ', i) + 1;
  const size_t end = rtf.rfind("\r\n}\r\n");
  QString text;
  std::u16string units;
  const auto flushUnits = [&] {
    text += QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
    units.clear();
  };
  while (i < end) {
    if (rtf.compare(i, 6, "\\par\r\n") == 0) {
      flushUnits();
      text += '\n';
      i += 6;
    } else if (rtf.compare(i, 5, "\\tab ") == 0) {
      flushUnits();
      text += '\t';
      i += 5;
    } else if (rtf.compare(i, 2, "\\'") == 0) {
      flushUnits();
      const std::string byte(1, static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16)));
      text += QString::fromStdString(plat::cp1252ToUtf8(byte));
      i += 4;
    } else if (rtf.compare(i, 2, "\\u") == 0) {
      size_t used = 0;
      const int unit = std::stoi(rtf.substr(i + 2), &used);
      units += static_cast<char16_t>(static_cast<int16_t>(unit));
      i += 2 + used + 1;  // the '?' a reader without Unicode shows
    } else if (rtf[i] == '\\') {
      flushUnits();
      text += QChar(rtf[i + 1]);
      i += 2;
    } else {
      flushUnits();
      text += QChar(static_cast<unsigned char>(rtf[i]));
      ++i;
    }
  }
  flushUnits();
  return text;
}

class TextRoundTrip {
 public:
  TextRoundTrip() {
    window = new frmDocTxtOut(host);
    area.addSubWindow(window)->show();
  }

  // The text as the window shows it after setting `given`, its line breaks (paragraph and line
  // separators) as plain line ends.
  QString show(const QString& given) {
    window->txtOut()->setPlainText(given);
    QString held = window->txtOut()->document()->toRawText();
    held.replace(QChar::ParagraphSeparator, QChar('\n'));
    held.replace(QChar::LineSeparator, QChar('\n'));
    return held;
  }
  // Saves over a file holding kOld; the file's bytes afterwards.
  std::string save(const std::string& name) {
    const std::string file = dir / name;
    writeFile(file, kOld);
    window->Save(file);
    return readFile(file);
  }
  static QString fromTxt(const std::string& bytes) {
    QString text = QString::fromStdString(plat::cp1252ToUtf8(bytes));
    text.replace("\r\n", "\n");
    return text;
  }

  QApplication& app = application();
  RecordingHost host;
  TempDir dir;
  QMdiArea area;
  frmDocTxtOut* window;
  plat::testing::MessageBoxRecorder boxes;
};

TEST(TextRoundTripTest, APlainTextSaveRefusesACharacterOutsideTheCodePageNamingItsLine) {
  TextRoundTrip t;
  const struct {
    const char* text;
    const char* character;  // refused in a plain-text file; "" when it is written
    int line;
  } cases[] = {
      // "Łódź" was written as "?ódź" without a word.
      {"Stadt\nŁódź", "Ł", 2},
      {"😀", "😀", 1},
      {"a\n\nb\t漢", "漢", 3},
      {"Größe € „x“ \t", "", 0},
      // A U+FEFF was taken for a byte-order mark and left out of the rich text.
      {"\\\t\uFEFF ", "\uFEFF", 1},
      {"a\u2028b", "", 0},  // a line separator is a line break of the window, saved as one
  };
  // A no-break space the window shows was saved as a plain one, in both forms.
  t.show(QString::fromUtf8("1\u00A0000\u00A0€"));
  EXPECT_EQ(t.save("report.txt"), "1\xA0" "000\xA0\x80");
  EXPECT_NE(t.save("report.rtf").find("1\\'a0000\\'a0\\'80"), std::string::npos);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    t.boxes.boxes.clear();
    const QString shown = t.show(QString::fromUtf8(c.text));
    const std::string txt = t.save("report.txt");
    const std::string rtf = t.save("report.rtf");
    EXPECT_EQ(rtfBody(rtf), shown) << "rich text holds every character";
    if (*c.character == '\0') {
      EXPECT_EQ(TextRoundTrip::fromTxt(txt), shown);
      EXPECT_TRUE(t.boxes.boxes.empty());
      continue;
    }
    EXPECT_EQ(txt, kOld);
    EXPECT_EQ(t.boxes.texts(),
              std::vector<std::string>{"Die Datei \"" + (t.dir / "report.txt") + "\" wurde nicht gespeichert: Das Zeichen \"" +
                                       c.character + "\" in Zeile " + std::to_string(c.line) +
                                       " gibt es in einer Textdatei (Windows-1252) nicht. Als RTF-Datei (.rtf) "
                                       "gespeichert bleibt es erhalten."});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir.path()), {}), 2) << "nothing left beside them";
  }
}

RC_GTEST_PROP(TextRoundTripTest, PlainAndRichTextComeBackAsTheWindowHoldsThemOrThePlainSaveIsRefused, ()) {
  TextRoundTrip t;
  t.boxes.boxes.clear();
  const QString shown = t.show(QString::fromStdString(*norvalis::testing::genUserText()));
  const std::string txt = t.save("report.txt");
  if (plat::holdsInCp1252(shown.toStdString())) {
    RC_ASSERT(TextRoundTrip::fromTxt(txt) == shown);
    RC_ASSERT(t.boxes.boxes.empty());
  } else {
    RC_ASSERT(txt == kOld);
    RC_ASSERT(t.boxes.boxes.size() == 1u);
  }
  const std::string rtf = t.save("report.rtf");
  RC_LOG() << "rtf: " << rtf << "\nshown: " << shown.toStdString() << "\nback: " << rtfBody(rtf).toStdString() << "\n";
  RC_ASSERT(rtfBody(rtf).toStdString() == shown.toStdString());
}

}  // namespace
}  // namespace docs::test
