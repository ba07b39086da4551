/*
 * Makes and removes the numbered elements of a panel. Spawn walks the id run and calls CreateNew
 * for each id, and Refresh is Clear followed by Spawn. These steps are virtual, so a derived panel
 * can replace one and keep the rest.
 */
#include "levelselect/GroupPanel.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace Vorn {

using Platform::Log;

void GroupPanel::OnValidate() {
    if (useValidateCheck && static_cast<int>(list.size()) < needCount)
        Spawn();
}

void GroupPanel::Spawn() {
    // With needCount 10 and 4 elements listed this gives 6, so an exclusive run from 0 adds ids 0
    // to 5 and the list reaches 10.
    if (idEnd == -1)
        idEnd = needCount - static_cast<int>(list.size());
    for (int id = idStart; existEnd ? id <= idEnd : id < idEnd; ++id)
        CreateNew(id);
}

GroupElement* GroupPanel::CreateNew(int id, const Args& args) {
    Platform::GameObject& copy = scene().Instantiate(elementPrefab, parent.get());
    auto* element = copy.GetComponent<GroupElement>();
    if (!element) {
        Log::Error(fmt::format(
            "GroupPanel \"{}\": the element template \"{}\" makes no list element; element {} "
            "is not made",
            name(), elementPrefab.name, id));
        // Clear searches by GroupElement and would leave this copy behind.
        scene().DestroyImmediate(copy);
        return nullptr;
    }
    InitElement(id, *element, args);
    list.emplace_back(element);
    copy.SetActive(true);
    return element;
}

void GroupPanel::InitElement(int /*id*/, GroupElement& /*element*/, const Args& /*args*/) {}

void GroupPanel::Clear() {
    if (!parent) {
        Log::Info("Не указан родитель");
        return;
    }
    for (GroupElement* element : parent->GetComponentsInChildren<GroupElement>())
        TryDestroy(element->gameObject());
    list.clear();
}

void GroupPanel::Refresh() {
    Clear();
    Spawn();
}

void GroupPanel::TryDestroy(Platform::GameObject& go) {
    go.SetActive(false);
    // A static method has no panel to ask, so the scene comes from the object.
    go.scene().Destroy(go);
}

}  // namespace Vorn
