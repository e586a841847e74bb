/*
 * Describes each document window menu as data: a menu's name, caption, a number and its item rows,
 * built once by makeSpecs and shared through ChildMenuSpecs. An item's "does" field holds an
 * action kind with up to two texts: Pair carries an opening and a closing text, Insert a single
 * text, while Custom and None carry none. Submenus are item rows holding their own rows, and
 * separators are rows whose caption is "-". ShortcutKeys turns an item's shortcut into the key
 * sequences to bind, adding the keypad Enter form of a Return shortcut.
 */
#include "document/ChildMenus.h"

// The document window's menus, one row per item: component name, caption, shortcut, what it
// does, whether "Repeat Last Markup" repeats it (R), and the hint on the status line.

namespace {

using namespace menu_keys;

// The start text comes first: pair("<EM>", "</EM>") gives the Pair kind with "<EM>" then "</EM>".
TMenuDoes pair(const char* start, const char* end) {
    return {TMenuAction::Pair, start, end};
}
// The second text is left empty, as Insert uses only one.
TMenuDoes insert(const char* text) {
    return {TMenuAction::Insert, text, ""};
}
// Only the action kind is given; custom rows carry no markup text in this table.
const TMenuDoes custom = {TMenuAction::Custom};
// None marks the hidden Ctrl+1 to Ctrl+9 rows, the hidden Tidy row and every submenu row.
const TMenuDoes none = {TMenuAction::None};

// yes and no fill the R column, so a row reads as whether "Repeat Last Markup" repeats it.
constexpr bool yes = true, no = false;
// hidden fills the slot after the hint, the same slot submenu sets to true; rows that stop before
// it take that field's default. Hidden rows still carry their action and R flag, as the Other
// submenu's Q to DEL pairs do.
constexpr bool hidden = false;

// Only a name and the "-" caption; each separator in the table has its own name, N1 to N15.
TMenuItemSpec separator(const char* name) {
    return {name, "-"};
}
// A submenu row has no shortcut, does nothing itself and is not repeated; its items follow in the
// same row layout as a menu's.
TMenuItemSpec submenu(const char* name, const char* caption, const char* hint,
                      std::vector<TMenuItemSpec> items) {
    return {name, caption, {}, none, no, hint, true, std::move(items)};
}

// Rows follow the column heading in each menu: name, caption, shortcut, does, R, then an optional
// hint and visibility; a row may stop early, as Redo1 does without a hint. Each shortcut in the
// table is used by one item only, and Ctrl+A belongs to End Anchor, so a new shortcut must be
// checked against all menus, hidden rows included. The hidden rows bind Shift+Delete, Ctrl+Insert
// and Shift+Insert as further cut, copy and paste keys, and Ctrl+1 to Ctrl+9 to items that do
// nothing.
std::vector<TMenuSpec> makeSpecs() {
    // clang-format off
    return {
    {"Edit1", "&Edit", 1, {
        // item                          caption                               shortcut              does                                          R    hint
        {"Undo1",                        "&Undo",                              Ctrl(Qt::Key_Z),      custom,                                       no,  "Undo the last operation"},
        {"Redo1",                        "Red&o",                              {},                   custom,                                       no},
        {"RepeatLastMarkup1",            "&Repeat Last Markup",                Ctrl(Qt::Key_Y),      custom,                                       no,  "Repeat the last markup command"},
        separator("N1"),
        {"Cut1",                         "Cu&t",                               Ctrl(Qt::Key_X),      custom,                                       no,  "Cut to clipboard"},
        {"Copy1",                        "&Copy",                              Ctrl(Qt::Key_C),      custom,                                       no,  "Copy to clipboard"},
        {"Paste1",                       "&Paste",                             Ctrl(Qt::Key_V),      custom,                                       no,  "Paste from clipboard"},
        {"HiddenCut1",                   "HiddenCut",                          Shift(Qt::Key_Delete),custom,                                       no,  "", hidden},
        {"HiddenCopy1",                  "HiddenCopy",                         Ctrl(Qt::Key_Insert), custom,                                       no,  "", hidden},
        {"HiddenPaste1",                 "HiddenPaste",                        Shift(Qt::Key_Insert),custom,                                       no,  "", hidden},
        {"HiddenCust11",                 "HiddenCust1",                        Ctrl(Qt::Key_1),      none,                                         no,  "", hidden},
        {"HiddenCust21",                 "HiddenCust2",                        Ctrl(Qt::Key_2),      none,                                         no,  "", hidden},
        {"HiddenCust31",                 "HiddenCust3",                        Ctrl(Qt::Key_3),      none,                                         no,  "", hidden},
        {"HiddenCust41",                 "HiddenCust4",                        Ctrl(Qt::Key_4),      none,                                         no,  "", hidden},
        {"HiddenCust51",                 "HiddenCust5",                        Ctrl(Qt::Key_5),      none,                                         no,  "", hidden},
        {"HiddenCust61",                 "HiddenCust6",                        Ctrl(Qt::Key_6),      none,                                         no,  "", hidden},
        {"HiddenCust71",                 "HiddenCust7",                        Ctrl(Qt::Key_7),      none,                                         no,  "", hidden},
        {"HiddenCust81",                 "HiddenCust8",                        Ctrl(Qt::Key_8),      none,                                         no,  "", hidden},
        {"HiddenCust91",                 "HiddenCust9",                        Ctrl(Qt::Key_9),      none,                                         no,  "", hidden},
        {"Delete1",                      "&Delete",                            {},                   custom,                                       no,  "Delete the selected text"},
        {"SelectAll1",                   "&Select All",                        {},                   custom,                                       no,  "Select all the text in the editor window"},
        {"SelectTag1",                   "Select Tag",                         Ctrl(Qt::Key_J),      custom,                                       no},
        separator("N2"),
        {"CheckSpelling1",               "Check Spe&lling...",                 Key(Qt::Key_F7),      custom,                                       no},
        {"Find1",                        "&Find...",                           Ctrl(Qt::Key_F),      custom,                                       no,  "Search for text in this file"},
        {"Replace1",                     "&Replace...",                        {},                   custom,                                       no,  "Replace text in this file"},
        {"FindNext1",                    "Find &Next",                         Key(Qt::Key_F3),      custom,                                       no,  "Find the next match from the previous search"},
        separator("N3"),
        {"RemoveHTMLTags1",              "Re&move HTML Tags",                  Ctrl(Qt::Key_R),      custom,                                       no,  "Remove HTML Tags from the selected text"},
        {"IntelligentTagInsert1",        "&Intelligent Tag Insert...",         {},                   custom,                                       no,  "Add tags to lines of the document based on specified criteria"},
        {"AutoParagraphFormat1",         "&Auto Paragraph Format...",          {},                   custom,                                       no,  "Insert tags to automatically format paragraphs for the selected text"},
        {"Tidy1",                        "Tid&y",                              {},                   none,                                         no,  "", hidden},
        {"ConvertEntitiestoCharacters1", "Convert &Entities to Characters...", {},                   custom,                                       no,  "Convert HTML entities to the ASCII character equivalent"},
        {"ConvertCharacterstoEntities1", "Convert C&haracters to Entities...", {},                   custom,                                       no,  "Convert special ASCII characters to the equivalent HTML entities"},
    }},
    {"Flow1", "&Structure", 3, {
        // item                          caption                               shortcut              does                                          R    hint
        {"HardRule1",                    "Horizontal &Rule <HR>",              Ctrl(Qt::Key_H),      custom,                                       yes, "Insert a Horizontal Rule <HR> tag"},
        {"HRwithOptions1",               "<HR> with &Options...",              {},                   custom,                                       yes, "Insert a Horizontal Rule with options (HTML 3.0)"},
        separator("N4"),
        {"Paragraph1",                   "&Paragraph <P>",                     Ctrl(Qt::Key_P),      custom,                                       yes, "Insert a Paragraph marker tag <P>"},
        {"ParagraphContainer1",          "<P> with Op&tions...",               {},                   custom,                                       yes, "Insert a paragraph tag with options (HTML 3.0)"},
        {"EndParagraphP1",               "End Paragraph </P>",                 {},                   insert("</P>"),                               yes, "Insert a Paragraph End Tag </P>"},
        {"LeftJustify1",                 "Left Justify",                       {},                   pair("<P ALIGN=\"left\">", "</P>"),           yes},
        {"Center1",                      "&Center",                            Ctrl(Qt::Key_U),      pair("<CENTER>", "</CENTER>"),                yes, "Center the selected text (Netscape)"},
        {"RightJustify1",                "Right Justify",                      {},                   pair("<P ALIGN=\"right\">", "</P>"),          yes},
        separator("N5"),
        {"LineBreak1",                   "Line &Break <BR>",                   Ctrl(Qt::Key_Return), insert("<BR>"),                               yes, "Insert a Line Break <BR> tag"},
        {"NoBreak1",                     "&No Break <NOBR>",                   {},                   pair("<NOBR>", "</NOBR>"),                    yes, "Indicate that the selected text should not be subject to a  word break (Netscape)"},
        {"WordBreak1",                   "&Word Break <WBR>",                  {},                   insert("<WBR>"),                              yes, "Indicate that this would be a good place to break a word (Netscape)"},
        separator("N6"),
        submenu("TableTags1", "Table Tags", "", {
            {"Table1",                   "Table...",                           {},                   custom,                                       no},
            {"Row1",                     "Row",                                {},                   pair("<TR>", "</TR>"),                        no},
            {"Heading2",                 "Heading",                            {},                   pair("<TH>", "</TH>"),                        no},
            {"Data1",                    "Data",                               {},                   pair("<TD>", "</TD>"),                        no},
        }),
        submenu("FormTags1", "Form Tags", "", {
            {"Form2",                    "Form...",                            {},                   custom,                                       no},
            {"Input1",                   "Input...",                           {},                   custom,                                       no},
            {"Select1",                  "Select...",                          {},                   custom,                                       no},
            {"TextArea1",                "Text Area...",                       {},                   custom,                                       no},
        }),
        separator("N7"),
        {"Banner1",                      "Banner",                             {},                   pair("<BANNER>", "</BANNER>"),                yes, "Indicate a non-scrollable Banner (HTML 3.0)"},
        {"Division1",                    "&Division...",                       {},                   custom,                                       yes, "Identify the selected text as a particular type of container such as an abstract, appendix, chapter, etc.."},
        {"Marquee1",                     "Mar&quee...",                        {},                   custom,                                       yes},
        {"MultipleColumns1",             "&Multiple Columns...",               {},                   custom,                                       no,  "Format the selected text as multiple columns"},
        {"Spacer1",                      "Spacer...",                          {},                   custom,                                       no},
        {"Comment1",                     "&Comment",                           {},                   pair("<!-- ", " -->"),                        yes, "Make the selected text a comment"},
        separator("N8"),
        {"Title1",                       "T&itle",                             Ctrl(Qt::Key_T),      custom,                                       yes, "Make the selected text the title of this HTML document"},
        {"MarkasHEAD1",                  "H&EAD",                              {},                   pair("<HEAD>", "</HEAD>"),                    yes, "Indicate that the selected text is the header of the document"},
        {"MarkasBODY1",                  "B&ODY",                              {},                   pair("<BODY>", "</BODY>"),                    yes, "Indicate the body of the document"},
        {"MarkasHTML1",                  "HTM&L",                              {},                   pair("<HTML>", "</HTML>"),                    yes, "Indicate that the selected text is HTML"},
        {"StandardDocumentOutline1",     "&Standard Document Outline",         {},                   custom,                                       yes, "Insert HTML, HEAD, and BODY tags"},
    }},
    {"List1", "&List", 4, {
        // item                          caption                               shortcut              does                                          R    hint
        {"UnorderedList1",               "&Unordered List <UL> .. </UL>",      {},                   custom,                                       no,  "Format the selected text as an unordered list"},
        {"OrdererdList1",                "&Ordered List <OL> .. </OL>",        {},                   custom,                                       no,  "Format the selected text as an ordered list"},
        {"DefinitionList1",              "&Definition List <DL> .. </DL>",     {},                   custom,                                       no,  "Format the selected text as a list of definitions"},
        {"Menu1",                        "&Menu",                              {},                   custom,                                       no,  "Format the selected text as a menu list"},
        {"Directory1",                   "D&irectory",                         {},                   custom,                                       no,  "Format the selected text as a directory list"},
        separator("N9"),
        {"ListItem1",                    "&List Item <LI> ... </LI>",          Ctrl(Qt::Key_L),      pair("<LI>", "</LI>"),                        yes, "Format the selected text as a List Item"},
        submenu("LIwithOptions1", "<LI TYPE= ... >", "Specify a particular style of list item marker (HTML 3.0)", {
            {"Disc1",                    "Disc",                               {},                   insert("<LI TYPE=\"disc\">"),                 yes, "List Item marker is a solid disc (HTML 3.0)"},
            {"Circle1",                  "Circle",                             {},                   insert("<LI TYPE=\"circle\">"),               yes, "List Item marker is a circle (HTML 3.0)"},
            {"Square1",                  "Square",                             {},                   insert("<LI TYPE=\"square\">"),               yes, "List Item marker is a square (HTML 3.0)"},
        }),
        submenu("ULTYPE1", "<UL TYPE= ... >", "Specify a particular type of marker for an unordered list (HTML 3.0)", {
            {"Disc2",                    "Disc",                               {},                   insert("<UL TYPE=\"disc\">"),                 yes, "List Item marker is a solid disc (HTML 3.0)"},
            {"Circle2",                  "Circle",                             {},                   insert("<UL TYPE=\"circle\">"),               yes, "List Item marker is a circle (HTML 3.0)"},
            {"Square2",                  "Square",                             {},                   insert("<UL TYPE=\"square\">"),               yes, "List Item marker is a square (HTML 3.0)"},
        }),
        submenu("OLTYPE1", "<OL TYPE= ... >", "Specify a particular type of marker for an ordered list (HTML 3.0)", {
            {"ABC1",                     "A, B, C, ...",                       {},                   insert("<OL TYPE=\"A\">"),                    yes, "List Item markers are uppercase letters (HTML 3.0)"},
            {"abc2",                     "a, b, c, ...",                       {},                   insert("<OL TYPE=\"a\">"),                    yes, "List Item markers are lowercase letters (HTML 3.0)"},
            {"IIIII1",                   "I, II, III, ...",                    {},                   insert("<OL TYPE=\"I\">"),                    yes, "List Item markers are uppercase roman numerals (HTML 3.0)"},
            {"iiiiii1",                  "i, ii, iii, ...",                    {},                   insert("<OL TYPE=\"i\">"),                    yes, "List Item markers are lowercase roman numerals"},
            {"N1231",                    "1, 2, 3, ...",                       {},                   insert("<OL TYPE=\"1\">"),                    yes, "List Item markers are arabic numerals"},
        }),
        separator("N10"),
        {"DefinitionTermDT1",            "Definition Term <DT>",               {},                   insert("<DT>"),                               yes, "Insert a Definition Term tag <DT>"},
        {"DefinitionItemDD1",            "Definition Item <DD>",               Ctrl(Qt::Key_D),      insert("<DD>"),                               yes, "Insert a Definition Item Tag <DD>"},
    }},
    {"Link1", "Lin&k", 5, {
        // item                          caption                               shortcut              does                                          R    hint
        {"Link2",                        "&Link...",                           Ctrl(Qt::Key_K),      custom,                                       yes, "Make the selected text a hypertext link"},
        {"MakeLinkFromURL1",             "&Make Link From URL...",             {},                   custom,                                       yes, "Make a hypertext link from the selected URL"},
        {"Anchor1",                      "&Anchor...",                         {},                   custom,                                       yes, "Allow the selected text to be the target of a hypertext link"},
        {"Base1",                        "Base...",                            {},                   custom,                                       yes, "Specify an URL for this document"},
        {"IsIndex1",                     "IsInde&x...",                        {},                   custom,                                       yes, "Indicate that this is a searchable index"},
        {"MailTo1",                      "Mail &To...",                        {},                   custom,                                       yes, "Format the selected text as an e-mail link"},
        separator("N11"),
        {"Image1",                       "&Image...",                          Ctrl(Qt::Key_M),      custom,                                       yes, "Insert an inline image"},
        {"Video1",                       "&Video...",                          {},                   custom,                                       no,  "Insert a video clip"},
        {"JavaApplet1",                  "&Java Applet...",                    {},                   custom,                                       no},
        {"Script1",                      "Script...",                          {},                   custom,                                       no},
        {"EmbedOLEobjectNetscape1",      "Embed OLE object...",                {},                   custom,                                       no,  "Embed an OLE 2.0 object in the document (Netscape)"},
        separator("N12"),
        {"EndAnchorA1",                  "End Anchor </A>",                    Ctrl(Qt::Key_A),      insert("</A>"),                               yes, "Insert an End Anchor tag"},
    }},
    {"Entity1", "E&ntity", 6, {
        // item                          caption                               shortcut              does                                          R    hint
        {"LessThanSymbol1",              "&Less Than Symbol",                  {},                   insert("&lt;"),                               yes, "Insert the HTML entity for a \"<\" symbol"},
        {"GreaterThanSymbol1",           "&Greater Than Symbol",               {},                   insert("&gt;"),                               yes, "Insert the HTML entity for a \">\" symbol"},
        {"AmpersandSymbol1",             "&Ampersand Symbol",                  {},                   insert("&amp;"),                              yes, "Insert the HTML entity for a \"&&\" symbol"},
        {"DoublequoteSymbol1",           "&Double-quote Symbol",               {},                   insert("&quot;"),                             yes, "Insert the HTML entity for a double-quote (\") symbol"},
        {"NonbreakingSpace1",            "&Non-breaking Space",                {},                   insert("&nbsp;"),                             yes, "Insert the HTML entity for a non-breaking space"},
        {"SoftHyphen1",                  "Soft &Hyphen",                       {},                   insert("&shy;"),                              yes, "Insert the HTML entity for a soft hyphen (HTML 3.0)"},
        {"Copyright1",                   "&Copyright\u00a9 ",                  {},                   insert("&copy;"),                             yes, "Insert the HTML entity for a Copyright (\u00a9) symbol"},
        {"Registered1",                  "&Registered \u00ae",                 {},                   insert("&reg;"),                              yes, "Insert the HTML entity for a \"Registered\" (\u00ae) symbol"},
        separator("N13"),
        {"EntitybyCharacterValue1",      "&Entity by Character Value...",      {},                   custom,                                       yes, "Insert an HTML character entity by specifying its value"},
    }},
    {"Style1", "St&yle", 8, {
        // item                          caption                               shortcut              does                                          R    hint
        {"FontSize1",                    "&Font Size/Color/Face...",           {},                   custom,                                       yes, "Insert a font tag (Netscape)"},
        {"BaseFontSize1",                "B&ase Font Size/Color/Face...",      {},                   custom,                                       yes, "Insert a base font tag (Netscape)"},
        submenu("Heading1", "&Heading", "Heading Styles", {
            {"Style11",                  "Style &1",                           {},                   custom,                                       yes, "Format the selected text as Heading Style 1 (Hold down Shift key for options.)"},
            {"Style21",                  "Style &2",                           {},                   custom,                                       yes, "Format the selected text as Heading Style 2 (Hold down Shift key for options.)"},
            {"Style31",                  "Style &3",                           {},                   custom,                                       yes, "Format the selected text as Heading Style 3 (Hold down Shift key for options.)"},
            {"Style41",                  "Style &4",                           {},                   custom,                                       yes},
            {"Style51",                  "Style &5",                           {},                   custom,                                       yes},
            {"Style61",                  "Style &6",                           {},                   custom,                                       yes},
        }),
        separator("N14"),
        {"BlockQuote1",                  "Block &Quote",                       {},                   pair("<BLOCKQUOTE>", "</BLOCKQUOTE>"),        yes, "Format the selected text as a Block Quote"},
        {"Preformatted1",                "&Preformatted",                      {},                   pair("<PRE>", "</PRE>"),                      yes, "Format the selected text as preformatted text"},
        {"Plaintext1",                   "Plain&text",                         {},                   pair("<PLAINTEXT>", "</PLAINTEXT>"),          no},
        {"Address1",                     "&Address",                           {},                   pair("<ADDRESS>", "</ADDRESS>"),              yes, "Format the selected text as an address"},
        separator("N15"),
        {"EM1",                          "&Emphasis",                          Ctrl(Qt::Key_E),      pair("<EM>", "</EM>"),                        yes, "Indicates emphasized text"},
        {"STRONG1",                      "&Strong",                            Ctrl(Qt::Key_G),      pair("<STRONG>", "</STRONG>"),                yes, "Strong emphasis"},
        {"Bold1",                        "&Bold",                              Ctrl(Qt::Key_B),      custom,                                       yes, "Bold font"},
        {"Italic1",                      "&Italic",                            Ctrl(Qt::Key_I),      custom,                                       yes, "Italic font"},
        {"Underline1",                   "Un&derline",                         {},                   pair("<U>", "</U>"),                          yes, "Underline font (Not widely supported)"},
        {"FixedWidth1",                  "Fi&xed-Width",                       {},                   pair("<TT>", "</TT>"),                        yes, "Fixed-width (teletype) font"},
        {"Strikethrough1",               "Stri&kethrough",                     {},                   pair("<STRIKE>", "</STRIKE>"),                yes, "Format the selected text as Strikethough (HTML 3.0)"},
        {"Big1",                         "Bi&g",                               {},                   pair("<BIG>", "</BIG>"),                      yes, "Big font (HTML 3.0)"},
        {"Small1",                       "&Small",                             {},                   pair("<SMALL>", "</SMALL>"),                  yes, "Small font (HTML 3.0)"},
        {"Subscript1",                   "S&ubscript",                         {},                   pair("<SUB>", "</SUB>"),                      yes, "Subscript (HTML 3.0)"},
        {"Superscript1",                 "Su&perscript",                       {},                   pair("<SUP>", "</SUP>"),                      yes, "Superscript (HTML 3.0)"},
        submenu("Other1", "Other", "", {
            {"CODE1",                    "&CODE",                              {},                   pair("<CODE>", "</CODE>"),                    yes, "Example of code"},
            {"CITE1",                    "CI&TE",                              {},                   pair("<CITE>", "</CITE>"),                    yes, "A citation"},
            {"SAMP1",                    "S&AMP",                              {},                   pair("<SAMP>", "</SAMP>"),                    yes, "Sequence of literal characters"},
            {"KBD1",                     "&KBD",                               {},                   pair("<KBD>", "</KBD>"),                      yes, "Keyboarded text"},
            {"VAR1",                     "&VAR",                               {},                   pair("<VAR>", "</VAR>"),                      yes, "A variable name"},
            {"DFN1",                     "&DFN",                               {},                   pair("<DFN>", "</DFN>"),                      yes, "Defining instance of a term (HTML 3.0)"},
            {"BLINK1",                   "&BLINK",                             {},                   pair("<BLINK>", "</BLINK>"),                  yes, "Indicates blinking text (Netscape)"},
            {"Q1",                       "Q",                                  {},                   pair("<Q>", "</Q>"),                          yes, "Short quotation (HTML 3.0)", hidden},
            {"AU1",                      "A&U",                                {},                   pair("<AU>", "</AU>"),                        yes, "Name of an author (HTML 3.0)", hidden},
            {"PERSON1",                  "PE&RSON",                            {},                   pair("<PERSON>", "</PERSON>"),                yes, "Name of a person (HTML 3.0)", hidden},
            {"ACRONYM1",                 "ACRON&YM",                           {},                   pair("<ACRONYM>", "</ACRONYM>"),              yes, "Indicates an acronym (HTML 3.0)", hidden},
            {"ABBREV1",                  "ABBREV",                             {},                   pair("<ABBREV>", "</ABBREV>"),                yes, "Indicates an abbreviation (HTML 3.0)", hidden},
            {"INS1",                     "I&NS",                               {},                   pair("<INS>", "</INS>"),                      yes, "Inserted text (HTML 3.0)", hidden},
            {"DEL1",                     "DE&L",                               {},                   pair("<DEL>", "</DEL>"),                      yes, "Deleted text (HTML 3.0)", hidden},
        }),
    }},
    };
    // clang-format on
}

} // namespace

const std::vector<TMenuSpec>& ChildMenuSpecs() {
    // Built on the first call only, the language making that first build safe across threads;
    // every caller then shares this vector, and references to it stay valid to the end of the
    // program.
    static const std::vector<TMenuSpec> table = makeSpecs();
    return table;
}

QList<QKeySequence> ShortcutKeys(const TMenuItemSpec& item) {
    // An item without a shortcut gets no keys.
    if (item.shortcut.isEmpty()) return {};
    // The item's own shortcut always comes first in the list.
    QList<QKeySequence> keys = {item.shortcut};
    // Only the first key of the sequence is looked at, so a multi-key shortcut ending in Return
    // gets no Enter form.
    const QKeyCombination k = item.shortcut[0];
    // Return and the keypad Enter are different keys, so Ctrl+Return for Line Break also binds
    // Ctrl+Enter, keeping the same modifiers.
    if (k.key() == Qt::Key_Return) keys << QKeySequence(k.keyboardModifiers() | Qt::Key_Enter);
    return keys;
}
