/*
 * Calls one hook on its components in creation order. Newcomers wait in a second list until the
 * next Run merges them, and leavers only set a flag that has the entries filtered later, so the
 * vector keeps its length while a pass walks it. The bits in hooksListed prevent double entries.
 */
#include "platform/core/HookList.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace platform {

namespace {
std::uint8_t Bit(ComponentHook hook) {
  return static_cast<std::uint8_t>(hook);
}
}  // namespace

bool HookList::CreatedBefore(const Component* a, const Component* b) {
  return a->creationIndex < b->creationIndex;
}

void HookList::Join(Component& component) {
  if ((component.hooksUnused & Bit(hook)) != 0) {
    return;
  }
  if ((component.hooksListed & Bit(hook)) == 0) {
    component.hooksListed |= Bit(hook);
    joining.push_back(&component);
  }
}

void HookList::Leave() {
  untidy = true;
}

bool HookList::Wanted(const Component& component) const {
  return component.Runs() && (component.hooksUnused & Bit(hook)) == 0;
}

void HookList::Run() {
  if (untidy) {
    Tidy();
  }
  // Must follow Tidy: the sort order reads through the entry pointers, and DropDestroyed can leave
  // nulls among them.
  MergeJoining();
  running = true;
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = entries[i];
    if (!component || !component->started || !component->Runs()) {
      continue;
    }
    component->CallHook(hook);
    if ((component->hooksUnused & Bit(hook)) != 0) {
      untidy = true;
    }
  }
  running = false;
}

void HookList::Tidy() {
  const auto gone = [this](Component* component) {
    if (component && Wanted(*component)) {
      return false;
    }
    if (component) {
      // Clearing the bit lets a later Join list the component again.
      component->hooksListed &= static_cast<std::uint8_t>(~Bit(hook));
    }
    return true;
  };
  std::erase_if(entries, gone);
  untidy = false;
}

void HookList::MergeJoining() {
  if (joining.empty()) {
    return;
  }
  std::erase_if(joining, [this](Component* component) {
    if (Wanted(*component)) {
      return false;
    }
    component->hooksListed &= static_cast<std::uint8_t>(~Bit(hook));
    return true;
  });
  std::sort(joining.begin(), joining.end(), CreatedBefore);
  const auto middle = static_cast<std::ptrdiff_t>(entries.size());
  entries.insert(entries.end(), joining.begin(), joining.end());
  joining.clear();
  // Appending is enough when the newcomers are all younger. With entries 3, 7 and newcomers 5, 9,
  // 5 precedes 7, so the halves are merged.
  if (middle > 0 && CreatedBefore(entries[middle], entries[middle - 1])) {
    std::inplace_merge(entries.begin(), entries.begin() + middle, entries.end(), CreatedBefore);
  }
}

void HookList::DropDestroyed() {
  for (Component*& component : entries) {
    if (component && component->destroyed) {
      // Erasing here would shift the indices of a running pass, so the slot is emptied and removed
      // later.
      component = nullptr;
      untidy = true;
    }
  }
  std::erase_if(joining, [](const Component* component) { return component->destroyed; });
  if (!running && untidy) {
    Tidy();
  }
}

}  // namespace platform
