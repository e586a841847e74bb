#include "document/ChildMenus.h"

namespace {

QKeySequence key(int k) {
    return QKeySequence(k);
}

std::vector<TMenuSpec> makeSpecs() {
    const int C = Qt::CTRL, S = Qt::SHIFT;
    std::vector<TMenuSpec> menus;
    menus.push_back(
        {"Edit1",
         "&Edit",
         1,
         {
             {"Undo1", "&Undo", key(C | Qt::Key_Z), "Undo the last change"},
             {"Redo1", "Red&o", {}, "Redo the last undone change"},
             {"RepeatLastMarkup1", "&Repeat Last Markup", key(C | Qt::Key_Y),
              "Repeat the last markup command"},
             {"N1", "-"},
             {"Cut1", "Cu&t", key(C | Qt::Key_X), "Cut the selection to the clipboard"},
             {"Copy1", "&Copy", key(C | Qt::Key_C), "Copy the selection to the clipboard"},
             {"Paste1", "&Paste", key(C | Qt::Key_V), "Paste the clipboard"},
             {"HiddenCut1", "HiddenCut", key(S | Qt::Key_Delete), "", false},
             {"HiddenCopy1", "HiddenCopy", key(C | Qt::Key_Insert), "", false},
             {"HiddenPaste1", "HiddenPaste", key(S | Qt::Key_Insert), "", false},
             {"HiddenCust11", "HiddenCust1", key(C | Qt::Key_1), "", false},
             {"HiddenCust21", "HiddenCust2", key(C | Qt::Key_2), "", false},
             {"HiddenCust31", "HiddenCust3", key(C | Qt::Key_3), "", false},
             {"HiddenCust41", "HiddenCust4", key(C | Qt::Key_4), "", false},
             {"HiddenCust51", "HiddenCust5", key(C | Qt::Key_5), "", false},
             {"HiddenCust61", "HiddenCust6", key(C | Qt::Key_6), "", false},
             {"HiddenCust71", "HiddenCust7", key(C | Qt::Key_7), "", false},
             {"HiddenCust81", "HiddenCust8", key(C | Qt::Key_8), "", false},
             {"HiddenCust91", "HiddenCust9", key(C | Qt::Key_9), "", false},
             {"Delete1", "&Delete", {}, "Delete the selection"},
             {"SelectAll1", "&Select All", {}, "Select the whole text"},
             {"SelectTag1", "Select Tag", key(C | Qt::Key_J), "Select the tag around the caret"},
             {"N2", "-"},
             {"CheckSpelling1", "Check Spe&lling...", key(Qt::Key_F7), "Check the spelling"},
             {"Find1", "&Find...", key(C | Qt::Key_F), "Find text"},
             {"Replace1", "&Replace...", {}, "Replace text"},
             {"FindNext1", "Find &Next", key(Qt::Key_F3), "Find the next occurrence"},
             {"N3", "-"},
             {"RemoveHTMLTags1", "Re&move HTML Tags", key(C | Qt::Key_R),
              "Remove the tags from the selection"},
             {"IntelligentTagInsert1",
              "&Intelligent Tag Insert...",
              {},
              "Insert tags around matching lines"},
             {"AutoParagraphFormat1",
              "&Auto Paragraph Format...",
              {},
              "Insert paragraph tags into the selection"},
             {"Tidy1", "Tid&y", {}, "", false},
             {"ConvertEntitiestoCharacters1",
              "Convert &Entities to Characters...",
              {},
              "Convert entities to the characters they stand for"},
             {"ConvertCharacterstoEntities1",
              "Convert C&haracters to Entities...",
              {},
              "Convert characters to entities"},
         }});
    // The markup menus; their items come with the markup commands.
    menus.push_back({"Flow1", "&Structure", 3, {}});
    menus.push_back({"List1", "&List", 4, {}});
    menus.push_back({"Link1", "Lin&k", 5, {}});
    menus.push_back({"Entity1", "E&ntity", 6, {}});
    menus.push_back({"Style1", "St&yle", 8, {}});
    return menus;
}

} // namespace

const std::vector<TMenuSpec>& ChildMenuSpecs() {
    static const std::vector<TMenuSpec> specs = makeSpecs();
    return specs;
}
