// The cut's record of region files and the region files' names against whatever stands at them:
// a link, dangling or not, a folder, a pipe or a second name is said and left as it is, and the
// cut never writes outside its target folder; one cut at a time writes into a folder.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <map>

#include "cut_support.h"
#include "norvalis/testing/files.h"
#include "norvalis/testing/volumes.h"
#include "sampleeditor/cutting/frmSave.h"

namespace stich::app::testing {
namespace {

namespace fs = std::filesystem;

// The things that may stand at a name, each made at `at`, with what the cut must leave there.
struct Standing {
  const char* what;
  std::function<void(const std::string& at)> make;
  std::function<bool(const std::string& at)> leftAsItWas;
};

// The files of the test's data folder and beside it, each with a digest of its content: what a
// cut may not change outside its target folder.
std::map<std::string, size_t> filesBelow(const std::string& root, const std::string& except) {
  std::map<std::string, size_t> files;
  for (auto e = fs::recursive_directory_iterator(root); e != fs::recursive_directory_iterator(); ++e) {
    const std::string path = e->path().string();
    if (path.starts_with(except) || path == root + "/program" || path == root + "/config") {
      e.disable_recursion_pending();
      continue;
    }
    if (e->is_symlink() || !e->is_regular_file()) continue;
    files[path] = std::hash<std::string>()(readFile(path));
  }
  return files;
}

class CutRecords : public Cut {
 protected:
  std::string letter() const { return root_.path() + "/Brief.txt"; }
  std::vector<Standing> standing() const {
    return {
        {"link to a letter", [](const std::string& at) { fs::create_symlink("../Brief.txt", at); },
         [this](const std::string& at) { return fs::read_symlink(at) == "../Brief.txt" && readFile(letter()) == "Liebe Grete"; }},
        {"dangling link", [](const std::string& at) { fs::create_symlink("../anderswo.bmp", at); },
         [this](const std::string& at) {
           return fs::read_symlink(at) == "../anderswo.bmp" && !fs::exists(root_.path() + "/anderswo.bmp");
         }},
        {"folder", [](const std::string& at) { fs::create_directory(at); },
         [](const std::string& at) { return fs::is_directory(at) && fs::is_empty(at); }},
        {"fifo", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
         [](const std::string& at) { return fs::is_fifo(fs::symlink_status(at)); }},
        {"second name of a letter", [this](const std::string& at) { fs::create_hard_link(letter(), at); },
         [this](const std::string& at) { return readFile(at) == "Liebe Grete" && readFile(letter()) == "Liebe Grete"; }},
    };
  }
  void emptyFolder(const std::string& folder) {
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
  }
};

// The record written through a link overwrote the user's letter with it ("../Brief.txt"), or made a
// file through a dangling one outside the folder, and one in place of a folder or a pipe was
// passed over in silence. Each is now named in the box after the cut and left as it was; the cut
// goes on without the record, whose pieces already in the folder then count as taken.
TEST_F(CutRecords, ARecordInPlaceOfALinkAFolderOrAPipeIsNamedAndLeftAsItWas) {
  withCuttingScript();
  const std::string target = startOnSet({"Bilder/p1.bmp"}, 20, 20);
  writeFile(letter(), "Liebe Grete");
  const std::string record = target + kOwnersFile;
  const std::map<std::string, size_t> outside = filesBelow(root_.path(), target);
  for (const Standing& s : standing()) {
    SCOPED_TRACE(s.what);
    emptyFolder(target);
    s.make(record);
    writeFile(target + "p1_Bereich1.bmp", "von Hand");
    form->SelectPicture(1);
    for (int round : {1, 2}) {
      SCOPED_TRACE(round);
      messages.boxes.clear();
      cut(1);
      ASSERT_EQ(messages.texts().size(), 1u);
      const std::string box = messages.texts().front();
      EXPECT_TRUE(box.starts_with(frmSave::CutMessage(2, target))) << box;
      EXPECT_NE(box.find("\"" + record + "\""), std::string::npos) << box;
      EXPECT_TRUE(s.leftAsItWas(record));
      EXPECT_EQ(readFile(target + "p1_Bereich1.bmp"), "von Hand");
      EXPECT_EQ(middleOf(target + "p1_Bereich1_2.bmp"), colourOf(1));
      EXPECT_EQ(middleOf(target + "p1_Bereich2.bmp"), colourOf(1));
    }
    EXPECT_EQ(filesBelow(root_.path(), target), outside);
    fs::remove(record);
  }
}

// A record that cannot be written (the disk full once the first region's file has taken its last
// room) is said in the box after the cut, naming the record and the cause, beside the region that
// found no room; the first region's file stays.
TEST_F(CutRecords, ARecordThatCannotBeWrittenIsSaidInTheBoxAfterTheCut) {
  norvalis::testing::SmallDisk disk(256 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  withCuttingScript();
  startOnSet({"Bilder/p1.bmp"}, 20, 20);
  const std::string target = disk.path() + "/";
  form->m_PathROI = target;
  form->SelectPicture(1);
  disk.fill(4096);  // room for the region's file alone
  if (!disk.filledAsAsked()) GTEST_SKIP() << "the disk could not be filled to one page";
  messages.boxes.clear();
  cut(1);
  ASSERT_EQ(messages.texts().size(), 1u);
  const std::string box = messages.texts().front();
  EXPECT_EQ(middleOf(target + "p1_Bereich1.bmp"), colourOf(1));
  EXPECT_NE(box.find("p1_Bereich2.bmp"), std::string::npos) << box;
  EXPECT_NE(box.find("\"" + target + kOwnersFile + "\""), std::string::npos) << box;
  EXPECT_NE(box.find("kein Platz mehr"), std::string::npos) << box;
  EXPECT_NE(box.find("Ohne sie erhalten die Ausschnitte dieses Schnitts beim nächsten Schnitt eigene Namen."),
            std::string::npos)
      << box;
  EXPECT_FALSE(fs::exists(target + kOwnersFile));
}

// A region file name that a dangling link held counted as free, and the cut wrote a file outside
// its folder through it; a folder or a pipe there made the region fail. A link or a second name
// where the record knew the region's own file had the next cut write over the file it named.
// Whatever stands at a region file's name but a file the record knows is taken: the region gets a
// numbered file, and what stood there is left as it was.
TEST_F(CutRecords, ARegionFileNameHeldByALinkAFolderOrAPipeIsTaken) {
  withCuttingScript();
  const std::string target = startOnSet({"Bilder/p1.bmp"}, 20, 20);
  writeFile(letter(), "Liebe Grete");
  const std::string own = target + "p1_Bereich1.bmp";
  const std::map<std::string, size_t> outside = filesBelow(root_.path(), target);
  for (const Standing& s : standing()) {
    SCOPED_TRACE(s.what);
    emptyFolder(target);
    form->SelectPicture(1);
    cut(1);
    ASSERT_EQ(filesIn(target), (std::vector<std::string>{"p1_Bereich1.bmp", "p1_Bereich2.bmp"}));
    fs::remove(own);
    s.make(own);
    messages.boxes.clear();
    cut(1);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_TRUE(messages.texts().front().starts_with(
        frmSave::CutMessage(2, target) + "\r\n1 Ausschnitt erhielt einen eigenen Namen"))
        << messages.texts().front();
    EXPECT_TRUE(s.leftAsItWas(own));
    EXPECT_EQ(middleOf(target + "p1_Bereich1_2.bmp"), colourOf(1));
    EXPECT_EQ(filesBelow(root_.path(), target), outside);
  }
}

// The test's hold on a folder, as another editor's cut takes it.
class FolderHeld {
 public:
  explicit FolderHeld(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~FolderHeld() { release(); }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Two editors cutting into one folder both took p1_Bereich1.bmp as free for two pictures of that
// name: the later write won and the record named the wrong owner. A cut now waits while another
// holds the folder, with a note in its dialog, and reads the record once it has the folder; a cut
// of the selected region, which shows no dialog, or a cut cancelled while it waits, writes
// nothing and names the folder.
TEST_F(CutRecords, ACutWaitsForAnotherCutIntoItsFolder) {
  withCuttingScript();
  const std::string target = startOnSet({"Bilder/p1.bmp", "Andere/p1.bmp"}, 20, 20);
  const std::string bilder = form->State().ItemPath(1);
  std::optional<FolderHeld> held;
  held.emplace(target);

  form->SelectPicture(2);
  form->PictureBox().ROI_Select(1);
  cut(0);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{frmSave::FolderBusyMessage(target)});
  EXPECT_EQ(filesIn(target), std::vector<std::string>{});

  // Cancelled while it waits.
  messages.boxes.clear();
  std::string note;
  QTimer::singleShot(3 * frmSave::kFolderWaitMs, [&] {
    note = form->SaveDialog()->lblPicture()->text().toStdString();
    screenshot(*form->SaveDialog(), "samplora_cut_waits_for_its_folder");
    QTest::mouseClick(form->SaveDialog()->btnCancel(), Qt::LeftButton);
  });
  cut(1);
  EXPECT_EQ(note.substr(0, 7), "Wartet ");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{frmSave::FolderBusyMessage(target)});
  EXPECT_EQ(filesIn(target), std::vector<std::string>{});

  // The other cut writes Bilder's p1_Bereich1.bmp meanwhile, then ends.
  messages.boxes.clear();
  std::vector<std::string> whileWaiting;
  QTimer::singleShot(3 * frmSave::kFolderWaitMs, [&] {
    whileWaiting = filesIn(target);
    bitmap(target + "p1_Bereich1.bmp");
    EXPECT_EQ(RegionFileOwners(target).Record(target + "p1_Bereich1.bmp", bilder, "Bereich1"), 0);
    held.reset();
  });
  cut(1);
  EXPECT_EQ(whileWaiting, std::vector<std::string>{});
  EXPECT_EQ(filesIn(target), (std::vector<std::string>{"p1_Bereich1.bmp", "p1_Bereich1_2.bmp", "p1_Bereich2.bmp"}));
  EXPECT_EQ(middleOf(target + "p1_Bereich1_2.bmp"), colourOf(2));
  EXPECT_NE(middleOf(target + "p1_Bereich1.bmp"), colourOf(2));
  EXPECT_EQ(messages.texts().size(), 1u);
}

// Two editor processes cutting pictures of one name into one folder, started at the same moment,
// each picture once: each region has a file of its own, the record names every one with
// its picture, and each file holds the picture the record names.
TEST_F(CutRecords, TwoEditorsCuttingIntoOneFolderGiveEveryRegionAFileOfItsOwn) {
  withCuttingScript();
  const std::string target = startOnSet({"A/p1.bmp", "B/p1.bmp", "C/p1.bmp", "D/p1.bmp"}, 20, 20);
  std::map<std::string, int> pictures;  // path -> k
  for (int k = 1; k <= 4; ++k) pictures[form->State().ItemPath(k)] = k;
  form->State().m_Saved = true;
  form->close();
  form.reset();
  const char* cuts[] = {"12", "34"};
  const std::string together = root_.path() + "/zugleich";
  fs::create_directories(together);
  pid_t first = 0, second = 0;
  {
    ScopedEnv startTogether(kStartTogether, together);
    first = startEditorRun(cuts[0]);
    second = startEditorRun(cuts[1]);
  }
  const auto ready = [&] { return std::distance(fs::directory_iterator(together), fs::directory_iterator()); };
  for (int waited = 0; ready() < 2 && waited < 6000; ++waited) ::usleep(10000);
  writeFile(together + "/go", "");
  waitForEditorRun(first, cuts[0]);
  waitForEditorRun(second, cuts[1]);
  std::vector<std::string> eight;
  for (const char* region : {"Bereich1", "Bereich2"})
    for (const char* n : {"", "_2", "_3", "_4"}) eight.push_back(std::string("p1_") + region + n + ".bmp");
  std::sort(eight.begin(), eight.end());
  EXPECT_EQ(filesIn(target), eight);
  std::map<std::string, std::string> owners;  // file -> picture
  const std::string record = readFile(target + kOwnersFile);
  size_t start = record.find('\n') + 1;
  for (size_t end; (end = record.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = record.substr(start, end - start);
    const size_t tab = line.find('\t');
    EXPECT_TRUE(owners.emplace(line.substr(0, tab), line.substr(tab + 1, line.rfind('\t') - tab - 1)).second) << line;
  }
  ASSERT_EQ(owners.size(), 8u) << record;
  std::map<int, int> filesOf;
  for (const auto& [file, picture] : owners) {
    SCOPED_TRACE(file);
    ASSERT_EQ(pictures.count(picture), 1u) << picture;
    const int k = pictures[picture];
    ++filesOf[k];
    EXPECT_EQ(middleOf(target + file), colourOf(k));
  }
  EXPECT_EQ(filesOf, (std::map<int, int>{{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
}

// Picture paths in the record were compared without regard to case: Bilder/Auto.bmp and
// bilder/Auto.bmp are two files here, and a cut of the one wrote over the other's region files
// when each was cut on its own. They are compared byte for byte.
TEST_F(CutRecords, PicturesWhosePathsDifferInCaseAreTwoOwners) {
  withCuttingScript();
  const std::string target = startOnSet({"Bilder/Auto.bmp", "bilder/Auto.bmp"}, 20, 20);
  for (int k : {1, 2}) {
    form->SelectPicture(k);
    cut(1);
  }
  EXPECT_EQ(filesIn(target),
            (std::vector<std::string>{"Auto_Bereich1.bmp", "Auto_Bereich1_2.bmp", "Auto_Bereich2.bmp", "Auto_Bereich2_2.bmp"}));
  EXPECT_EQ(middleOf(target + "Auto_Bereich1.bmp"), colourOf(1));
  EXPECT_EQ(middleOf(target + "Auto_Bereich2_2.bmp"), colourOf(2));
}

// Region file names in the record are compared byte for byte too, as the file system compares
// names: Auto_Bereich1.bmp and auto_Bereich1.bmp are two files, each with an owner of its own,
// and recording the one leaves the other's owner as it was.
TEST_F(CutRecords, RegionFilesWhoseNamesDifferInCaseHaveOwnersOfTheirOwn) {
  const std::string target = root_.path() + "/regions/";
  fs::create_directories(target);
  const std::string upper = target + "Auto_Bereich1.bmp", lower = target + "auto_Bereich1.bmp";
  writeFile(upper, "1");
  writeFile(lower, "2");
  const std::string first = data() + "/Bilder/Auto.bmp", second = data() + "/Bilder/auto.bmp";
  EXPECT_EQ(RegionFileOwners(target).Record(upper, first, "Bereich1"), 0);
  EXPECT_EQ(RegionFileOwners(target).Record(lower, second, "Bereich1"), 0);
  const RegionFileOwners owners(target);
  EXPECT_TRUE(owners.MayWrite(upper, first, "Bereich1"));
  EXPECT_TRUE(owners.MayWrite(lower, second, "Bereich1"));
  EXPECT_FALSE(owners.MayWrite(upper, second, "Bereich1"));
}

}  // namespace
}  // namespace stich::app::testing
