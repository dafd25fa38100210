#include <gtest/gtest.h>

#include <filesystem>

#include "KorvundEntry.h"
#include "Zentrov/Kernel.h"
#include "platform/testing/recording_window.h"
#include "zentrov_testing.h"

namespace zentrov {
namespace {

TEST(KernelTest, ANewKernelHasItsDefaultsAndIsCreatableByProgId) {
  std::unique_ptr<plat::CreatableObject> object = plat::CreateObject("zentrov.kernel");
  auto* kernel = dynamic_cast<Kernel*>(object.get());
  ASSERT_NE(kernel, nullptr);
  EXPECT_TRUE(kernel->DeleteTempFile());
  EXPECT_TRUE(kernel->PopUpOutputWindow());
  EXPECT_TRUE(kernel->ShowOutput());
  EXPECT_FALSE(kernel->fLoop());
  EXPECT_EQ(kernel->LANGUAGE(), 0);
  EXPECT_EQ(kernel->TempFile() + kernel->AppPath() + kernel->ProcPath() + kernel->Script(), "");
  EXPECT_THROW(plat::CreateObject("Zentrov.Nothing"), plat::AutomationError);
}

TEST(KernelTest, ProcPathEndsInABackslash) {
  Kernel kernel;
  for (const auto& [set, get] : {std::pair{"", ""}, std::pair{"C:\\Proc", "C:\\Proc\\"},
                                 std::pair{"C:\\Proc\\", "C:\\Proc\\"}}) {
    kernel.ProcPath(set);
    EXPECT_EQ(kernel.ProcPath(), get);
  }
}

TEST(KernelTest, SetDirMakesTheWorkingFolderCurrentAndSetsAppPath) {
  norvalis::testing::TempDir dir;
  const auto before = std::filesystem::current_path();
  Kernel kernel;
  std::string folder = dir.path();
  EXPECT_TRUE(kernel.SetDir(folder).isEmpty());
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.path()));
  EXPECT_EQ(Kernel::g_sDir(), dir.path());
  EXPECT_EQ(kernel.AppPath(), dir.path());
  kernel.AppPath("/elsewhere");
  EXPECT_EQ(Kernel::g_sDir(), dir.path());

  // A folder that cannot be made current fails and leaves the working folder as it was.
  std::string missing = dir / "missing";
  EXPECT_THROW(kernel.SetDir(missing), plat::AutomationError);
  EXPECT_EQ(Kernel::g_sDir(), dir.path());
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.path()));
  EXPECT_EQ(kernel.AppPath(), "/elsewhere");

  // A relative folder is taken from the current one, and a script in it is found by its name.
  testing::writeScript(dir / "Sub/s.zkr", testing::comScript(1));
  testing::EventLog events;
  events.connect(kernel);
  std::string sub = "Sub";
  kernel.SetDir(sub);
  EXPECT_EQ(Kernel::g_sDir(), dir / "Sub");
  EXPECT_EQ(kernel.AppPath(), dir / "Sub");
  testing::TestView protocol;
  ViewArray views{nullptr, &protocol};
  kernel.SetoView(views);
  kernel.Script("s.zkr");
  EXPECT_EQ(events.initialized, (std::vector<std::pair<int32_t, std::string>>{{0, ""}}));
  std::filesystem::current_path(before);
  Kernel::g_sDir().clear();
}

TEST(KernelTest, TheViewArrayIsCopiedWithItsEmptyElements) {
  Kernel kernel;
  testing::TestView protocol;
  ViewArray views{nullptr, &protocol};
  EXPECT_FALSE(kernel.SetoView(views));
  ViewArray got;
  EXPECT_FALSE(kernel.GetoView(got));
  EXPECT_EQ(got, views);
  ViewArray none;
  kernel.SetoView(none);  // an array never dimensioned keeps the views
  kernel.GetoView(got);
  EXPECT_EQ(got, views);
}

TEST(KernelTest, StopBeforeARunHasNoEffectOnTheNextRun) {
  Kernel kernel;
  EXPECT_FALSE(kernel.StopKernel());
  testing::EventLog events;
  events.connect(kernel);
  norvalis::testing::TempDir dir;
  testing::writeScript(dir / "one.zkr", "[Common]\nProtocol = 1\n[Run]\n0 = P\n[Work0]\nPinOut0 = -1\n"
                                        "TOut0 = 4\nCaption = P,1\n[Memory]\n0 = 0\n[P]\nCOM = ZentrovTest.Processor\n"
                                        "DLL_FktName = Go\n");
  testing::comLog() = {};
  testing::TestView protocol;
  ViewArray views{nullptr, &protocol};
  std::string script = dir / "one.zkr";
  EXPECT_FALSE(kernel.Zentrov(script, views));
  EXPECT_EQ(events.finished, (std::vector<std::vector<int32_t>>{{0, 0, 0}}));
  EXPECT_EQ(testing::comLog().calls.size(), 2u);
}

TEST(KernelTest, ClientWindowsAndResultMessages) {
  Kernel kernel;
  testing::EventLog events;
  events.connect(kernel);
  plat::testing::RecordingWindow client;
  HWND hwnd = client.hwnd;
  EXPECT_EQ(kernel.AddClient(hwnd), -1);
  // Processors send their results through the kernel library's client window, the hidden one.
  plat::SendMessage(kernel.EventWindow(), WM_RESULT, 7, 8);
  plat::SendMessage(kernel.EventWindow(), 1045, 0, 0);  // a protocol notice raises nothing
  EXPECT_EQ(events.results, (std::vector<std::vector<int32_t>>{{1, 1075, 7, 8}}));
  HWND never = nullptr;
  EXPECT_EQ(kernel.RemoveClient(never), -1);
}

}  // namespace
}  // namespace zentrov
