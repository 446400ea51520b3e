// C++ output: every text as an escaped literal, every table a constexpr
// array, nested menus written innermost first.
#include "cpp_writer.h"

#include <cstdio>
#include <sstream>

namespace rc {

namespace {

// A literal that holds any bytes: printable ASCII as is, the rest octal.
std::string literal(const std::string& bytes) {
    std::string out = "\"";
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            char oct[8];
            std::snprintf(oct, sizeof oct, "\\%03o", c);
            out += oct;
        }
    }
    return out + "\"";
}

std::string id_of(const ResourceName& n) {
    return n.named() ? "{ 0, " + literal(n.name) + " }" : "{ " + std::to_string(n.number) + ", nullptr }";
}

std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

// One constexpr array of `list`, a row per entry; nothing for no entries.
// Returns the array's name, or "{}" (an empty span) when none was written.
template <class T, class Row>
std::string write_array(std::ostream& out, const char* type, const std::string& name, const std::vector<T>& list,
                        Row row) {
    if (list.empty())
        return "{}";
    out << "constexpr " << type << " " << name << "[] = {\n";
    for (std::size_t i = 0; i < list.size(); ++i)
        out << "    { " << row(list[i], i) << " },\n";
    out << "};\n";
    return name;
}

class Writer {
public:
    explicit Writer(std::ostream& out) : m_out(out) {}

    // Nested popups are written before the items that hold them.
    std::string menu_items(const std::vector<MenuEntry>& items) {
        std::vector<std::string> children;
        for (const MenuEntry& e : items)
            children.push_back(menu_items(e.items));
        return write_array(m_out, "res::MenuItem", next_name("menu_items"), items,
                           [&](const MenuEntry& e, std::size_t i) {
                               return literal(e.text) + ", " + std::to_string(e.id) + ", " + std::to_string(e.flags) +
                                      ", " + children[i];
                           });
    }

    std::string controls(const std::vector<ControlEntry>& list) {
        return write_array(m_out, "res::DialogControl", next_name("dialog_controls"), list,
                           [](const ControlEntry& c, std::size_t) {
                               return literal(c.class_name) + ", " + literal(c.text) + ", " + std::to_string(c.id) +
                                      ", " + hex(c.style) + ", " + hex(c.ex_style) + ", " + std::to_string(c.x) +
                                      ", " + std::to_string(c.y) + ", " + std::to_string(c.cx) + ", " +
                                      std::to_string(c.cy);
                           });
    }

    std::string accelerators(const std::vector<AcceleratorEntry>& list) {
        return write_array(m_out, "res::Accelerator", next_name("accelerators"), list,
                           [](const AcceleratorEntry& a, std::size_t) {
                               return std::to_string(a.flags) + ", " + std::to_string(a.key) + ", " +
                                      std::to_string(a.command);
                           });
    }

    std::string bytes(const std::vector<unsigned char>& data) {
        if (data.empty())
            return "{}";
        std::string name = next_name("file_bytes");
        m_out << "constexpr unsigned char " << name << "[] = {";
        for (std::size_t i = 0; i < data.size(); ++i) {
            if (i % 16 == 0)
                m_out << "\n   ";
            char buf[8];
            std::snprintf(buf, sizeof buf, " 0x%02X,", data[i]);
            m_out << buf;
        }
        m_out << "\n};\n";
        return name;
    }

private:
    std::string next_name(const char* kind) { return std::string(kind) + "_" + std::to_string(m_counter++); }

    std::ostream& m_out;
    int m_counter { 0 };
};

const char* binary_type(BinaryKind k) {
    switch (k) {
    case BinaryKind::bitmap: return "res::BinaryType::bitmap";
    case BinaryKind::icon: return "res::BinaryType::icon";
    case BinaryKind::cursor: return "res::BinaryType::cursor";
    }
    return "";
}

// Writes the inner arrays of each resource first, then the resource table.
template <class T, class Inner, class Row>
std::string write_resources(std::ostream& out, const char* type, const char* name, const std::vector<T>& list,
                            Inner inner, Row row) {
    std::vector<std::string> arrays;
    for (const T& r : list)
        arrays.push_back(inner(r));
    return write_array(out, type, name, list, [&](const T& r, std::size_t i) { return row(r, arrays[i]); });
}

} // namespace

void write_cpp(const Script& script, const std::string& script_name, std::ostream& out) {
    out << "// Generated by w16rc from " << script_name << ". Do not edit.\n"
        << "#include \"win/resources.h\"\n\nnamespace {\n\n";
    Writer w(out);

    std::string strings = write_array(out, "res::String", "strings", script.strings, [](const StringEntry& s, std::size_t) {
        return std::to_string(s.id) + ", " + literal(s.text) + ", " + std::to_string(s.text.size());
    });
    std::string menus = write_resources(
        out, "res::Menu", "menus", script.menus, [&](const MenuResource& m) { return w.menu_items(m.items); },
        [](const MenuResource& m, const std::string& items) { return id_of(m.id) + ", " + items; });
    std::string dialogs = write_resources(
        out, "res::Dialog", "dialogs", script.dialogs, [&](const DialogResource& d) { return w.controls(d.controls); },
        [](const DialogResource& d, const std::string& controls) {
            return id_of(d.id) + ", " + hex(d.style) + ", " + hex(d.ex_style) + ", " + std::to_string(d.x) + ", " +
                   std::to_string(d.y) + ", " + std::to_string(d.cx) + ", " + std::to_string(d.cy) + ", " +
                   literal(d.caption) + ", " + (d.has_menu ? id_of(d.menu) : "{ 0, nullptr }") + ", " +
                   (d.class_name.empty() ? "nullptr" : literal(d.class_name)) + ", " + std::to_string(d.font_size) +
                   ", " + literal(d.font_face) + ", " + controls;
        });
    std::string accelerators = write_resources(
        out, "res::AcceleratorTable", "accelerator_tables", script.accelerators,
        [&](const AcceleratorResource& a) { return w.accelerators(a.entries); },
        [](const AcceleratorResource& a, const std::string& entries) { return id_of(a.id) + ", " + entries; });
    std::string binaries = write_resources(
        out, "res::Binary", "binaries", script.binaries, [&](const BinaryResource& b) { return w.bytes(b.bytes); },
        [](const BinaryResource& b, const std::string& bytes) {
            return std::string(binary_type(b.kind)) + ", " + id_of(b.id) + ", " + bytes;
        });

    out << "\nconstexpr res::ModuleResources resources { " << strings << ", " << menus << ", " << dialogs << ", "
        << accelerators << ", " << binaries << " };\n"
        << "\nconst res::Registration registration(resources);\n\n} // namespace\n";
}

} // namespace rc
