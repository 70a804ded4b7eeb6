#pragma once
// The file layer under the results file, in the steps the actions are
// written in. Every step that can fail returns 0 or the operating system's
// error code of the call that failed, so the caller can test after each one.

#include <string>
#include <string_view>

namespace ninefold {

class TextFile {
 public:
  virtual ~TextFile() = default;

  // Attaches the path and resets to closed with an empty buffer. Opens
  // nothing and cannot fail.
  virtual void bind(std::wstring path) = 0;

  // Opens an existing file (it is never created) for reading and writing;
  // others may only read it meanwhile. Writes go after the existing content.
  virtual int openAppend() = 0;

  // Right after openAppend: whether the file is empty or ends with CR LF,
  // that is, whether the next line written starts a line of its own.
  virtual int atLineStart(bool& atStart) = 0;

  // Creates the file or cuts it to 0 bytes; others may only read it meanwhile.
  virtual int openRewrite() = 0;

  // The bytes of the text, then CR LF. May stay in a buffer until close.
  virtual int writeLine(std::string_view text) = 0;

  // Hands what is buffered to the file, then releases it.
  virtual int close() = 0;

  // Releases the file after a failed step, whatever state it was left in,
  // so nothing stays locked.
  virtual void abandon() = 0;
};

}  // namespace ninefold
