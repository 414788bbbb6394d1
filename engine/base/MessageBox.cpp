/*
 * Records boxes in one shared list under a mutex, so they can be shown and asked about from
 * different threads.
 */
#include "base/MessageBox.h"

#include <algorithm>
#include <mutex>

#include "base/Log.h"

namespace engine {

namespace {
std::mutex& shownMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<MessageBox::Shown>& shownBoxes()
{
    static std::vector<MessageBox::Shown> boxes;
    return boxes;
}
}  // namespace

void MessageBox::show(const char* text, const char* title)
{
    // A std::string must not be built from a null pointer, so null becomes empty here.
    Shown box{title ? title : "", text ? text : ""};
    // Logged before the lock is taken, so this call never holds the list's mutex while waiting for
    // the log's.
    log("MessageBox: %s: %s", box.title.c_str(), box.text.c_str());
    std::lock_guard<std::mutex> lock(shownMutex());
    shownBoxes().push_back(std::move(box));
}

std::vector<MessageBox::Shown> MessageBox::shown()
{
    std::lock_guard<std::mutex> lock(shownMutex());
    // The result is copied while the lock is held, so later boxes don't change the caller's list.
    return shownBoxes();
}

bool MessageBox::wasShown(const std::string& title, const std::string& text)
{
    std::lock_guard<std::mutex> lock(shownMutex());
    const auto& boxes = shownBoxes();
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const Shown& box) { return box.title == title && box.text == text; });
}

void MessageBox::clear()
{
    std::lock_guard<std::mutex> lock(shownMutex());
    shownBoxes().clear();
}

void messageBox(const char* text, const char* title)
{
    MessageBox::show(text, title);
}

}  // namespace engine
