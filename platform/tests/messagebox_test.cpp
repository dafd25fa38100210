#include "platform/messagebox.h"

#include <gtest/gtest.h>

#include "platform/testing/messagebox_recorder.h"

namespace {

using namespace plat;

TEST(MessageBox, WithoutHookAnswersTheDefaultButtonOfEachSet) {
  struct {
    unsigned flags;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_RETRYCANCEL | MB_ICONWARNING, IDRETRY},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(messageBox("Weiter?", "Norvalis - Hinweis", c.flags), c.answer) << c.flags;
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Weiter?"), std::string::npos);
  }
}

TEST(MessageBox, RecorderCapturesBoxesAnswersAndRestoresThePreviousHook) {
  plat::testing::MessageBoxRecorder outer;
  {
    plat::testing::MessageBoxRecorder inner(IDNO);
    EXPECT_EQ(messageBox("Lesefehler", "Norvalis", MB_YESNO | MB_ICONERROR), IDNO);
    ASSERT_EQ(inner.boxes.size(), 1u);
    EXPECT_EQ(inner.boxes[0].text, "Lesefehler");
    EXPECT_EQ(inner.boxes[0].caption, "Norvalis");
    EXPECT_EQ(inner.boxes[0].flags, MB_YESNO | MB_ICONERROR);
  }
  EXPECT_EQ(messageBox("Noch einer", "Norvalis", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  EXPECT_EQ(outer.texts(), std::vector<std::string>{"Noch einer"});
}

}  // namespace
