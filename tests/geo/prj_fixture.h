// Projection files to and from text.
#pragma once

#include <gtest/gtest.h>

#include "geo/prj/prj_file.h"
#include "support/error_of.h"
#include "support/scratch.h"

namespace pelorus::test {

class PrjFile : public testing::Test {
 protected:
  void Open(const char* name, PrjOpenMode mode) { file_.Open(MakeRef<vxString>((folder_ / name).c_str()), mode); }

  void Load(std::string_view text) {
    // Written as in.prj but opened as plain in, so the text is found only if Open adds the
    // extension itself.
    WriteWholeFile(folder_ / "in.prj", text);
    Open("in", PrjOpenMode::kRead);
    file_.Read();
  }

  Ref<vxPosition> Read(std::string_view text) {
    Load(text);
    EXPECT_EQ(ErrorOf(file_), "");
    return file_.GetPosition();
  }

  // The text, or the error.
  std::string Write(vxPosition& position) {
    // Here the name already ends in .prj and has another dot before that. The text is read back
    // under this same name, so Open must add and cut nothing.
    Open("a.b.prj", PrjOpenMode::kCreate);
    file_.SetPosition(&position);
    file_.Write();
    if (file_.Failed()) return ErrorOf(file_);
    file_.Close();
    return ReadWholeFile(folder_ / "a.b.prj");
  }

  ScratchFolder folder_;
  vxPrjFile file_;
};

}  // namespace pelorus::test
