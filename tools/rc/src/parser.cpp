// Recursive descent over the preprocessed tokens of a resource script.
#include "parser.h"

#include "compile_error.h"
#include "expression.h"

#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace rc {

namespace {

// Style bits as the platform defines them, for the defaults of the short forms.
constexpr std::uint32_t WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000, WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000, WS_VSCROLL = 0x00200000;
// Added by dialog() when a FONT line gives a nonzero size.
constexpr std::uint32_t DS_SETFONT = 0x40;

constexpr std::uint16_t MF_GRAYED = 0x0001, MF_DISABLED = 0x0002, MF_CHECKED = 0x0008, MF_POPUP = 0x0010;
constexpr std::uint16_t MF_MENUBARBREAK = 0x0020, MF_MENUBREAK = 0x0040, MF_SEPARATOR = 0x0800, MF_HELP = 0x4000;

constexpr std::uint8_t FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;

// Accepted where a script has them and then dropped; nothing of them reaches the Script.
constexpr const char* MEMORY_OPTIONS[] = { "PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "DISCARDABLE", "PURE", "IMPURE" };

// The short control forms: class, default style, and whether text comes first.
struct ShortForm {
    const char* keyword;
    const char* class_name;
    // Joined with WS_CHILD | WS_VISIBLE in control() before the script's own style applies.
    std::uint32_t style;
    // When false, the id follows the keyword directly, as in EDITTEXT 101, 10, 10, 50, 12.
    bool has_text;
};

constexpr ShortForm SHORT_FORMS[] = {
    { "LTEXT", "STATIC", 0x0 | WS_GROUP, true },
    { "RTEXT", "STATIC", 0x2 | WS_GROUP, true },
    { "CTEXT", "STATIC", 0x1 | WS_GROUP, true },
    { "PUSHBUTTON", "BUTTON", 0x0 | WS_TABSTOP, true },
    { "DEFPUSHBUTTON", "BUTTON", 0x1 | WS_TABSTOP, true },
    { "CHECKBOX", "BUTTON", 0x2 | WS_TABSTOP, true },
    { "AUTOCHECKBOX", "BUTTON", 0x3 | WS_TABSTOP, true },
    { "RADIOBUTTON", "BUTTON", 0x4, true },
    { "AUTORADIOBUTTON", "BUTTON", 0x9, true },
    { "GROUPBOX", "BUTTON", 0x7, true },
    { "EDITTEXT", "EDIT", 0x0 | WS_BORDER | WS_TABSTOP, false },
    { "LISTBOX", "LISTBOX", 0x1 | WS_BORDER | WS_VSCROLL, false },
    { "COMBOBOX", "COMBOBOX", 0x1 | WS_TABSTOP, false },
    { "SCROLLBAR", "SCROLLBAR", 0x0, false },
};

// Each grammar rule is a method that consumes its tokens from m_in and appends its result to
// m_script. One object parses one script, since run() moves the result out.
class Parser {
public:
    Parser(const std::vector<Token>& tokens, const SourceReader& reader) : m_in(tokens), m_reader(reader) {}

    Script run() {
        while (!m_in.at_end())
            statement();
        return std::move(m_script);
    }

private:
    void statement() {
        // STRINGTABLE and LANGUAGE have no name before them, so they must be tried before the name
        // is read.
        if (m_in.accept_word("STRINGTABLE")) {
            skip_memory_options();
            string_table();
            return;
        }
        if (m_in.accept_word("LANGUAGE")) {
            // Both numbers are parsed and range-checked, then discarded; the language does not
            // affect the resources that follow.
            number16();
            m_in.expect_punct(",");
            number16();
            return;
        }
        // Kept for binary(), which searches for the data file starting from the script file this
        // token came from.
        const Token& id_token = m_in.peek();
        ResourceName id = resource_name();
        const Token& type = m_in.next();
        if (type.is_word("MENU"))
            menu(id);
        else if (type.is_word("DIALOG"))
            dialog(id);
        else if (type.is_word("ACCELERATORS"))
            accelerators(id);
        else if (type.is_word("BITMAP"))
            binary(id, BinaryKind::bitmap, id_token);
        else if (type.is_word("ICON"))
            binary(id, BinaryKind::icon, id_token);
        else if (type.is_word("CURSOR"))
            binary(id, BinaryKind::cursor, id_token);
        else
            m_in.fail_at(type, "unknown resource type");
    }

    // A number, a name not defined as a number, or a quoted name.
    ResourceName resource_name() {
        const Token& t = m_in.peek();
        // NOT is left to number16(), which rejects it as an undefined name. Other identifiers
        // become names in upper case, so main and "MAIN" name the same resource.
        if (t.kind == TokenKind::identifier && !t.is_word("NOT")) {
            m_in.next();
            return { 0, upper(t.text) };
        }
        if (t.kind == TokenKind::string) {
            m_in.next();
            // ResourceName::named() tells names from numbers by a non-empty string, so an empty
            // name would pass for number 0.
            if (t.text.empty())
                m_in.fail_at(t, "empty resource name");
            return { 0, upper(t.text) };
        }
        return { number16(), {} };
    }

    // Changes ASCII letters alone, whatever the locale; other bytes stay as they are.
    static std::string upper(std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return s;
    }

    std::uint16_t number16() {
        // Taken before parsing, so that a range error points at the start of the value and not
        // behind it.
        const Token& at = m_in.peek();
        std::uint32_t v = parse_expression(m_in);
        // Negative values such as -1 (IDC_STATIC) wrap to 16 bits.
        auto s = static_cast<std::int32_t>(v);
        // Takes both signed and unsigned 16-bit values, -32768 to 65535. For -1 the parser yields
        // 0xFFFFFFFF, which passes as -1 and is cut to 0xFFFF; 65536 is refused.
        if (s < -32768 || (s > 0xFFFF))
            m_in.fail_at(at, "value does not fit in 16 bits");
        return static_cast<std::uint16_t>(v);
    }

    std::int16_t coordinate() {
        const Token& at = m_in.peek();
        auto v = static_cast<std::int32_t>(parse_expression(m_in));
        // Narrower than number16(), as coordinates are signed: 40000 is an error here but a valid
        // id there.
        if (v < -32768 || v > 32767)
            m_in.fail_at(at, "coordinate out of range");
        return static_cast<std::int16_t>(v);
    }

    void skip_memory_options() {
        // Options may come in any order, so passes repeat until one finds nothing. DISCARDABLE
        // MOVEABLE takes one pass for each word and a third to stop.
        for (bool again = true; again;) {
            again = false;
            for (const char* option : MEMORY_OPTIONS)
                if (m_in.accept_word(option))
                    again = true;
        }
    }

    void begin() {
        if (!m_in.accept_word("BEGIN") && !m_in.accept_punct("{"))
            m_in.fail("expected BEGIN");
    }

    // Consumes the closing token when it returns true, so a block loop must call it once per
    // round. Either closing form ends a block, whichever one opened it.
    bool end() { return m_in.accept_word("END") || m_in.accept_punct("}"); }

    void string_table() {
        begin();
        while (!end()) {
            // Checked before reading an id, so that the message names the unclosed table instead
            // of a missing number.
            if (m_in.at_end())
                m_in.fail("STRINGTABLE without END");
            const Token& at = m_in.peek();
            std::uint16_t id = number16();
            // The comma between id and text is optional.
            m_in.accept_punct(",");
            std::string text = m_in.expect_string("the string");
            // The set covers the whole script, so an id repeated in a second STRINGTABLE is caught
            // as well. Ids are compared after wrapping: -1 and 65535 collide.
            if (!m_string_ids.insert(id).second)
                m_in.fail_at(at, "duplicate string id " + std::to_string(id));
            m_script.strings.push_back({ id, std::move(text) });
        }
    }

    std::uint16_t menu_options() {
        std::uint16_t flags = 0;
        for (;;) {
            // Commas are optional, so "GRAYED CHECKED" and "GRAYED, CHECKED" both give 0x0009. The
            // first word that is no option stays unread for the caller.
            m_in.accept_punct(",");
            if (m_in.accept_word("CHECKED"))
                flags |= MF_CHECKED;
            else if (m_in.accept_word("GRAYED"))
                flags |= MF_GRAYED;
            else if (m_in.accept_word("INACTIVE"))
                flags |= MF_DISABLED;
            else if (m_in.accept_word("MENUBARBREAK"))
                flags |= MF_MENUBARBREAK;
            else if (m_in.accept_word("MENUBREAK"))
                flags |= MF_MENUBREAK;
            else if (m_in.accept_word("HELP"))
                flags |= MF_HELP;
            else
                return flags;
        }
    }

    // Reads one BEGIN...END block and calls itself for each POPUP, so the nesting of the vectors
    // follows that of the script. Running out of tokens ends in the fail() of the last branch.
    std::vector<MenuEntry> menu_items() {
        std::vector<MenuEntry> items;
        begin();
        while (!end()) {
            if (m_in.accept_word("MENUITEM")) {
                if (m_in.accept_word("SEPARATOR")) {
                    items.push_back({ "", 0, MF_SEPARATOR, {} });
                    continue;
                }
                MenuEntry e;
                e.text = m_in.expect_string("the item text");
                m_in.expect_punct(",");
                e.id = number16();
                e.flags = menu_options();
                items.push_back(std::move(e));
            } else if (m_in.accept_word("POPUP")) {
                MenuEntry e;
                e.text = m_in.expect_string("the popup text");
                // The popup's options stand before its block, so they must be read before the
                // recursive call. MF_POPUP marks the entry, whose id stays 0.
                e.flags = static_cast<std::uint16_t>(menu_options() | MF_POPUP);
                e.items = menu_items();
                items.push_back(std::move(e));
            } else {
                m_in.fail("expected MENUITEM, POPUP or END");
            }
        }
        return items;
    }

    void menu(const ResourceName& id) {
        skip_memory_options();
        m_script.menus.push_back({ id, menu_items() });
    }

    void dialog(const ResourceName& id) {
        skip_memory_options();
        DialogResource d;
        d.id = id;
        d.x = coordinate();
        m_in.expect_punct(",");
        d.y = coordinate();
        m_in.expect_punct(",");
        d.cx = coordinate();
        m_in.expect_punct(",");
        d.cy = coordinate();
        bool styled = false;
        StyleBits style;
        // These lines may come in any order or not at all; a repeated one replaces the earlier
        // value. The first other word ends the loop and has to open the control block.
        for (;;) {
            if (m_in.accept_word("STYLE")) {
                style = parse_style(m_in);
                styled = true;
            } else if (m_in.accept_word("EXSTYLE")) {
                d.ex_style = parse_style(m_in).apply(0);
            } else if (m_in.accept_word("CAPTION")) {
                d.caption = m_in.expect_string("the caption");
            } else if (m_in.accept_word("FONT")) {
                d.font_size = number16();
                m_in.expect_punct(",");
                d.font_face = m_in.expect_string("the font name");
            } else if (m_in.accept_word("MENU")) {
                d.menu = resource_name();
                d.has_menu = true;
            } else if (m_in.accept_word("CLASS")) {
                d.class_name = m_in.expect_string("the class name");
            } else {
                break;
            }
        }
        // A STYLE line replaces the default completely instead of adding to it, hence the separate
        // flag: even STYLE 0 counts as given.
        d.style = styled ? style.apply(0) : (WS_POPUP | WS_BORDER | WS_SYSMENU);
        // Added after the script's style, so a caption brings WS_CAPTION even where STYLE says NOT
        // WS_CAPTION.
        if (!d.caption.empty())
            d.style |= WS_CAPTION;
        if (d.font_size)
            d.style |= DS_SETFONT;
        begin();
        // No end-of-input check is needed here, because control() reports the end token as a
        // missing END.
        while (!end())
            d.controls.push_back(control());
        m_script.dialogs.push_back(std::move(d));
    }

    // Control text: a string, or a number naming a resource ("#n").
    std::string control_text() {
        if (m_in.peek().kind == TokenKind::string)
            return m_in.next().text;
        if (m_in.peek().kind == TokenKind::identifier)
            return upper(m_in.next().text);
        // The number passes through number16(), so 5 becomes "#5" and -1 becomes "#65535".
        return "#" + std::to_string(number16());
    }

    void geometry(ControlEntry& c, bool size_optional) {
        m_in.expect_punct(",");
        c.x = coordinate();
        m_in.expect_punct(",");
        c.y = coordinate();
        // Without a further comma the size stays 0 by 0. A comma here always introduces the size,
        // so a style can follow only when the size is written out.
        if (size_optional && !m_in.peek().is_punct(","))
            return;
        m_in.expect_punct(",");
        c.cx = coordinate();
        m_in.expect_punct(",");
        c.cy = coordinate();
    }

    // ", style [, exstyle]" after the geometry; the style adds to `base`.
    void trailing_styles(ControlEntry& c, std::uint32_t base) {
        c.style = base;
        if (!m_in.accept_punct(","))
            return;
        // Applying to base lets NOT remove a default. For LTEXT the base is 0x50020000, and NOT
        // WS_GROUP leaves 0x50000000.
        c.style = parse_style(m_in).apply(base);
        if (m_in.accept_punct(","))
            c.ex_style = parse_style(m_in).apply(0);
    }

    ControlEntry control() {
        // The keyword decides the order of the remaining fields: the table of short forms is tried
        // first, then ICON and CONTROL, whose layouts differ.
        const Token& keyword = m_in.next();
        ControlEntry c;
        for (const ShortForm& f : SHORT_FORMS) {
            if (!keyword.is_word(f.keyword))
                continue;
            c.class_name = f.class_name;
            if (f.has_text) {
                c.text = control_text();
                m_in.expect_punct(",");
            }
            c.id = number16();
            geometry(c, false);
            trailing_styles(c, WS_CHILD | WS_VISIBLE | f.style);
            return c;
        }
        // Kept out of SHORT_FORMS because its size may be omitted.
        if (keyword.is_word("ICON")) {
            c.class_name = "STATIC";
            c.text = control_text();
            m_in.expect_punct(",");
            c.id = number16();
            geometry(c, true);
            trailing_styles(c, WS_CHILD | WS_VISIBLE | 0x3);
            return c;
        }
        if (keyword.is_word("CONTROL")) {
            c.text = control_text();
            m_in.expect_punct(",");
            c.id = number16();
            m_in.expect_punct(",");
            // CONTROL puts class and style before the geometry, so trailing_styles() does not fit
            // and just an extended style may follow at the end.
            const Token& cls = m_in.next();
            if (cls.kind != TokenKind::string && cls.kind != TokenKind::identifier)
                m_in.fail_at(cls, "expected the control class");
            // Upper case matches the spelling in SHORT_FORMS, so "button" and PUSHBUTTON yield the
            // same class name.
            c.class_name = upper(cls.text);
            m_in.expect_punct(",");
            c.style = parse_style(m_in).apply(WS_CHILD | WS_VISIBLE);
            geometry(c, false);
            if (m_in.accept_punct(","))
                c.ex_style = parse_style(m_in).apply(0);
            return c;
        }
        if (keyword.kind == TokenKind::end)
            m_in.fail_at(keyword, "DIALOG without END");
        m_in.fail_at(keyword, "unknown control");
    }

    // "^C" is Ctrl+C; a one-character text is that character.
    std::uint16_t accelerator_key(const Token& t, bool virtkey) {
        const std::string& s = t.text;
        if (s.size() == 2 && s[0] == '^') {
            char k = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
            // The range '@' to '_' maps to codes 0 to 31: for "^c", 'C' is 67 and '@' is 64, which
            // gives 3.
            if (k < '@' || k > '_')
                m_in.fail_at(t, "bad control key");
            return static_cast<std::uint16_t>(k - '@');
        }
        // A lone "^" has length 1 and so counts as an ordinary character.
        if (s.size() != 1)
            m_in.fail_at(t, "an accelerator key is one character");
        auto c = static_cast<unsigned char>(s[0]);
        // Virtual-key codes of letters equal their capitals, so "a" gives 65 with VIRTKEY and 97
        // without.
        return virtkey ? static_cast<std::uint16_t>(std::toupper(c)) : c;
    }

    void accelerators(const ResourceName& id) {
        skip_memory_options();
        AcceleratorResource table;
        table.id = id;
        begin();
        while (!end()) {
            if (m_in.at_end())
                m_in.fail("ACCELERATORS without END");
            // The key comes before the flags that decide its meaning, so the token is held until
            // VIRTKEY or ASCII has been seen.
            const Token key_token = m_in.peek();
            std::uint32_t number = 0;
            bool is_text = key_token.kind == TokenKind::string;
            if (is_text)
                m_in.next();
            else
                number = number16();
            m_in.expect_punct(",");
            AcceleratorEntry e;
            e.command = number16();
            for (;;) {
                m_in.accept_punct(",");
                if (m_in.accept_word("VIRTKEY"))
                    e.flags |= FVIRTKEY;
                else if (m_in.accept_word("ASCII"))
                    e.flags &= static_cast<std::uint8_t>(~FVIRTKEY);
                else if (m_in.accept_word("NOINVERT"))
                    e.flags |= FNOINVERT;
                else if (m_in.accept_word("SHIFT"))
                    e.flags |= FSHIFT;
                else if (m_in.accept_word("CONTROL"))
                    e.flags |= FCONTROL;
                else if (m_in.accept_word("ALT"))
                    e.flags |= FALT;
                else
                    break;
            }
            // A numeric key is stored as given; VIRTKEY changes the value of a text key alone.
            e.key = is_text ? accelerator_key(key_token, e.flags & FVIRTKEY) : static_cast<std::uint16_t>(number);
            table.entries.push_back(e);
        }
        m_script.accelerators.push_back(std::move(table));
    }

    void binary(const ResourceName& id, BinaryKind kind, const Token& at) {
        skip_memory_options();
        // The file name may be quoted or a single bare identifier token.
        const Token& file_token = m_in.next();
        if (file_token.kind != TokenKind::string && file_token.kind != TokenKind::identifier)
            m_in.fail_at(file_token, "expected the file name");
        // A token may carry no file, in which case the search gets an empty starting path.
        fs::path from = at.at.file ? fs::path(*at.at.file) : fs::path();
        fs::path found = m_reader.find(file_token.text, from);
        if (found.empty())
            m_in.fail_at(file_token, "cannot find the file");
        std::ifstream in(found, std::ios::binary);
        if (!in)
            m_in.fail_at(file_token, "cannot read the file");
        // The bytes are stored unchanged and their format is not examined here. An empty file
        // gives an empty resource.
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Made absolute for the depfile, so that the entry does not depend on the directory the
        // tool ran in.
        m_script.embedded_files.push_back(fs::absolute(found).lexically_normal().string());
        m_script.binaries.push_back({ kind, id, std::move(bytes) });
    }

    TokenCursor m_in;
    // Held by reference, so the reader must outlive the parser.
    const SourceReader& m_reader;
    Script m_script;
    // Ids seen so far in all string tables, kept beside m_script just to find duplicates.
    std::set<std::uint16_t> m_string_ids;
};

} // namespace

Script parse_script(const std::vector<Token>& tokens, const SourceReader& reader) {
    Parser p(tokens, reader);
    return p.run();
}

} // namespace rc
