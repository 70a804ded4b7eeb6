#pragma once
// A stand-in for the file layer, shared by the tests of the results file and
// of the window.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "results/text_file.h"

namespace ninefold {

// Logs every step and keeps the bytes the file would hold: what was in it
// before (set by the test), then what the writes put there. One step can be
// told to fail with a given code.
class RecordingTextFile : public TextFile {
 public:
  void bind(std::wstring path) override {
    boundPath = std::move(path);
    steps.push_back("bind");
  }
  int openAppend() override { return step("openAppend"); }
  int atLineStart(bool& atStart) override {
    atStart = bytes.empty() || bytes.ends_with("\r\n");
    return step("atLineStart");
  }
  int openRewrite() override { return step("openRewrite"); }
  int writeLine(std::string_view text) override {
    const int code = step("write " + std::string(text));
    if (code == 0) bytes += std::string(text) + "\r\n";
    return code;
  }
  int close() override { return step("close"); }
  void abandon() override { steps.push_back("abandon"); }

  std::wstring boundPath;
  std::vector<std::string> steps;
  std::string bytes;
  int failingStep = -1;  // counted from 0 over the steps that can fail
  int failCode = 0;

 private:
  int step(std::string name) {
    steps.push_back(std::move(name));
    return fallibleSteps++ == failingStep ? failCode : 0;
  }
  int fallibleSteps = 0;
};

}  // namespace ninefold
