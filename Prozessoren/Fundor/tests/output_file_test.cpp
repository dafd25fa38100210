// Files that "Speichern (Datei)" writes over a file the user already has: each form replaces
// the file whole, so a disk that fills up meanwhile leaves the old file byte for byte and
// nothing beside it, and a symbolic link stays a link to the file that gets the new content.
#include "fundor_testing.h"
#include "norvalis/testing/files.h"

namespace fundor::testing {
namespace {

TEST(FundorOutputFile, AFailedWriteKeepsTheFileThatWasThere) {
  ScratchFolder dir;
  std::filesystem::create_directories(dir.path());
  std::vector<double> values(64 * 64);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>((i * 37) % 251);
  const InputPin pictures = in(zkBYTE, {matrix(zkBYTE, 64, 64, values), matrix(zkBYTE, 64, 64, values)});
  const std::string old(3000, 'a');
  size_t files = 0;
  for (const char* name : {"bild.bmp", "bild.jpg", "daten.zkd", "daten.zkb", "daten.nif"}) {
    SCOPED_TRACE(name);
    // A stream of two matrices goes to two numbered pictures; the other forms hold both.
    const bool numbered = std::string(name).starts_with("bild");
    const std::string stem = std::string(name).substr(0, std::string(name).find('.'));
    const std::string ext = std::string(name).substr(stem.size());
    const std::string file = dir / (numbered ? stem + "1" + ext : name);
    const std::string link = dir / ("verweis-" + std::string(name));
    const std::string linkFile = numbered ? dir / ("verweis-" + stem + "1" + ext) : link;
    norvalis::testing::writeFile(file, old);
    std::filesystem::create_symlink(std::filesystem::path(file).filename(), linkFile);
    files += 2;
    for (const std::string& target : {dir / name, link}) {
      SCOPED_TRACE(target);
      Result r;
      {
        norvalis::testing::FileSizeLimit full(1000);
        r = fundor().call("FileOutput", {pictures}, {}, {par(("wfile://" + target).c_str())});
      }
      EXPECT_TRUE(!r.error.empty() || !r.warning.empty()) << "the failure is said";
      EXPECT_EQ(readBytes(file), std::vector<unsigned char>(old.begin(), old.end()));
      EXPECT_TRUE(std::filesystem::is_symlink(linkFile));
      size_t now = 0;
      for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++now;
      EXPECT_EQ(now, files) << "nothing left beside the files";
    }
    // With room, the file behind the link gets the new content and the link stays.
    const Result r = fundor().call("FileOutput", {pictures}, {}, {par(("wfile://" + link).c_str())});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.warning, "");
    EXPECT_TRUE(std::filesystem::is_symlink(linkFile));
    EXPECT_NE(readBytes(file), std::vector<unsigned char>(old.begin(), old.end()));
    if (numbered) ++files;  // the second picture, beside the link
  }
}

}  // namespace
}  // namespace fundor::testing
