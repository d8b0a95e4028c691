// Lets tests and scripted runs answer what would otherwise wait for a person:
// a script that runs inside the next modal loop, and the answers of the next
// file and colour dialogs and of message boxes.
#pragma once

#include "platform/controls/Dialogs.h"
#include "platform/core/Graphics.h"
#include "platform/core/SysUtils.h"

#include <functional>
#include <optional>

namespace Platform {

class TForm;

namespace TestSeam {

using TModalScript = std::function<void(TForm& Form)>;

// The next ShowModal runs Script from inside its message loop.
void QueueModalScript(TModalScript Script);
TModalScript TakeModalScript();

// The next file dialog returns FileName (std::nullopt: the user cancelled).
void QueueFileAnswer(std::optional<String> FileName);
bool HasFileAnswer();
std::optional<String> TakeFileAnswer();

// The next colour dialog returns Color (std::nullopt: the user cancelled).
// The dialog's starting colour is recorded for LastColorOffered.
void QueueColorAnswer(std::optional<TColor> Color);
bool HasColorAnswer();
std::optional<TColor> TakeColorAnswer(TColor Offered);
TColor LastColorOffered();

// The next link dialog of the browser engine returns Url, the next image
// dialog FileName (std::nullopt: the user cancelled).
void QueueLinkAnswer(std::optional<String> Url);
bool HasLinkAnswer();
std::optional<String> TakeLinkAnswer();
void QueueImageAnswer(std::optional<String> FileName);
bool HasImageAnswer();
std::optional<String> TakeImageAnswer();

// The next InputQuery returns Text (std::nullopt: the user cancelled); the
// prompt it showed is recorded for LastMessage.
void QueueInputAnswer(std::optional<String> Text);
bool HasInputAnswer();
std::optional<String> TakeInputAnswer(const String& Prompt);

// The next message box returns Button; the question it asked is recorded
// for LastMessage.
void QueueMessageAnswer(TMsgDlgBtn Button);
bool HasMessageAnswer();
TMsgDlgBtn TakeMessageAnswer(const String& Msg);
String LastMessage();

// Drops every queued script and answer.
void Reset();

} // namespace TestSeam
} // namespace Platform
