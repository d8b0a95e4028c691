/*
 * Keeps answers prepared in advance in first-in, first-out queues, one per kind of dialog, shared
 * by the whole process. The Queue functions append, the Has functions tell whether an answer
 * waits, and the Take functions remove the oldest. Has must be true before the matching Take is
 * called; only the modal script has a fallback for an empty queue.
 */
#include "platform/controls/TestSeam.h"

#include <deque>

namespace Platform::TestSeam {
namespace {

struct TQueues {
    std::deque<TModalScript> Scripts;
    // A std::nullopt element is a prepared cancel; an empty queue means that no answer was
    // prepared.
    std::deque<std::optional<String>> Files;
    std::deque<std::optional<TColor>> Colors;
    std::deque<std::optional<String>> Links;
    std::deque<std::optional<String>> Images;
    std::deque<TMsgDlgBtn> Messages;
    std::deque<std::optional<String>> Inputs;
    // Message boxes and input prompts both write here, so the later one wins.
    String LastMessage;
    TColor Offered = clBlack;
};

// Built at the first call, so the queues are ready even while other static objects start up.
TQueues& Queues() {
    static TQueues Q;
    return Q;
}

// The queue must not be empty, as front() is then undefined. The value is moved out before
// pop_front destroys its slot.
template <class T> T TakeFront(std::deque<T>& Queue) {
    T Value = std::move(Queue.front());
    Queue.pop_front();
    return Value;
}

} // namespace

void QueueModalScript(TModalScript Script) {
    Queues().Scripts.push_back(std::move(Script));
}

TModalScript TakeModalScript() {
    // An empty function stands for no script; calling it would throw, so the caller has to test
    // it.
    return Queues().Scripts.empty() ? TModalScript() : TakeFront(Queues().Scripts);
}

void QueueFileAnswer(std::optional<String> FileName) {
    Queues().Files.push_back(std::move(FileName));
}
bool HasFileAnswer() {
    return !Queues().Files.empty();
}
std::optional<String> TakeFileAnswer() {
    return TakeFront(Queues().Files);
}

void QueueColorAnswer(std::optional<TColor> Color) {
    Queues().Colors.push_back(Color);
}
bool HasColorAnswer() {
    return !Queues().Colors.empty();
}

std::optional<TColor> TakeColorAnswer(TColor Offered) {
    Queues().Offered = Offered;
    return TakeFront(Queues().Colors);
}

TColor LastColorOffered() {
    return Queues().Offered;
}

void QueueLinkAnswer(std::optional<String> Url) {
    Queues().Links.push_back(std::move(Url));
}
bool HasLinkAnswer() {
    return !Queues().Links.empty();
}
std::optional<String> TakeLinkAnswer() {
    return TakeFront(Queues().Links);
}

void QueueImageAnswer(std::optional<String> FileName) {
    Queues().Images.push_back(std::move(FileName));
}
bool HasImageAnswer() {
    return !Queues().Images.empty();
}
std::optional<String> TakeImageAnswer() {
    return TakeFront(Queues().Images);
}

void QueueMessageAnswer(TMsgDlgBtn Button) {
    Queues().Messages.push_back(Button);
}
bool HasMessageAnswer() {
    return !Queues().Messages.empty();
}
TMsgDlgBtn TakeMessageAnswer(const String& Msg) {
    Queues().LastMessage = Msg;
    return TakeFront(Queues().Messages);
}
void QueueInputAnswer(std::optional<String> Text) {
    Queues().Inputs.push_back(std::move(Text));
}
bool HasInputAnswer() {
    return !Queues().Inputs.empty();
}
std::optional<String> TakeInputAnswer(const String& Prompt) {
    Queues().LastMessage = Prompt;
    return TakeFront(Queues().Inputs);
}

String LastMessage() {
    return Queues().LastMessage;
}

void Reset() {
    // Also forgets the last message and sets the offered colour back to clBlack.
    Queues() = TQueues();
}

} // namespace Platform::TestSeam
