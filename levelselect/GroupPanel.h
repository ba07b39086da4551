// A container filled with a run of numbered elements copied from one template.
//
// A run is the ids idStart, idStart + 1, ... up to idEnd: inclusive when `existEnd`, else
// stopping before it. An idEnd of -1 means no end was set; the first Spawn then fixes it at
// needCount less the elements already listed, and it stays so. Spawn adds to what is there,
// it does not clear first; Refresh clears and spawns again.
//
// Clear removes every active GroupElement below `parent`, at any depth, whether this panel
// made it or not, and leaves inactive ones; `list` forgets them at once. The objects are
// destroyed at the end of the frame (the game always counts as running) but hidden at once:
// left active, the old page would be laid out and drawn beside the new one for a frame,
// pushing the new buttons out of place on every page turn.
//
// The panel knows nothing of what an element shows: a derived panel fills each element in
// InitElement, before it is listed and activated.
#pragma once

#include <any>
#include <vector>

#include "levelselect/GroupElement.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace Vorn {

class GroupPanel : public Platform::Component {
public:
    // Arguments a caller of CreateNew hands to InitElement; Spawn hands none.
    using Args = std::vector<std::any>;

    // Builds an object whose root carries a GroupElement (or a class derived from it).
    Platform::Template elementPrefab;
    // Read by no operation.
    std::vector<Platform::Template> customElementsPrefabs;
    Platform::Ref<Platform::GameObject> parent;
    int needCount = 0;
    bool useValidateCheck = false;
    int idStart = 0;
    int idEnd = -1;
    bool existEnd = false;
    std::vector<Platform::Ref<GroupElement>> list;

    // The authoring hook: tops the run up to needCount when useValidateCheck is set.
    virtual void OnValidate();
    virtual void Spawn();
    // Copies the template under `parent`, has InitElement fill it, lists and activates it.
    // nullptr (with a log line) when the template makes no GroupElement; the copy is then
    // removed again.
    virtual GroupElement* CreateNew(int id, const Args& args = {});
    virtual void InitElement(int id, GroupElement& element, const Args& args);
    virtual void Clear();
    virtual void Refresh();

    // Hides the object now and destroys it at the end of the frame.
    static void TryDestroy(Platform::GameObject& go);
};

}  // namespace Vorn
