// Emits the resource tables as C++.
#include "writer.h"

#include <cstdio>
#include <sstream>

namespace qvrc {
namespace {

std::string Literal(const std::string &s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '?') {
            out += "\\?";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08Xu", v);
    return buf;
}

void NameAndNumber(std::ostream &o, const ResourceId &id) {
    if (id.name.empty())
        o << "nullptr, " << id.number;
    else
        o << Literal(id.name) << ", 0";
}

void WritePictures(std::ostream &o, const std::vector<Picture> &pictures, const char *prefix) {
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture &p = pictures[i];
        o << "const DWORD " << prefix << "Pixels" << i << "[] = {";
        for (size_t k = 0; k < p.pixels.size(); ++k) {
            if (k % 8 == 0)
                o << "\n    ";
            o << Hex(p.pixels[k]) << ",";
        }
        o << "\n};\n";
    }
    if (pictures.empty())
        return;
    o << "const win16::res::Picture " << prefix << "s[] = {\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture &p = pictures[i];
        o << "    {";
        NameAndNumber(o, p.id);
        o << ", " << p.width << ", " << p.height << ", " << prefix << "Pixels" << i << "},\n";
    }
    o << "};\n";
}

// Resources that are each a list of entries (menus, accelerator tables): an array of
// entries per resource, then the array of the resources, each with its id and entries.
template <typename Table, typename Entry, typename WriteEntry>
void WriteTables(std::ostream &o, const std::vector<Table> &tables, const char *entryType,
                 const char *tableType, const char *entriesPrefix, const char *tablesName,
                 std::vector<Entry> Table::*entries, WriteEntry writeEntry) {
    for (size_t i = 0; i < tables.size(); ++i) {
        o << "const win16::res::" << entryType << " " << entriesPrefix << i << "Entries[] = {\n";
        for (const Entry &e : tables[i].*entries)
            writeEntry(e);
        o << "};\n";
    }
    if (tables.empty())
        return;
    o << "const win16::res::" << tableType << " " << tablesName << "[] = {\n";
    for (size_t i = 0; i < tables.size(); ++i) {
        o << "    {";
        NameAndNumber(o, tables[i].id);
        o << ", " << entriesPrefix << i << "Entries, " << (tables[i].*entries).size() << "},\n";
    }
    o << "};\n";
}

} // namespace

std::string WriteSource(const Script &script, const std::string &symbol,
                        const std::string &scriptName) {
    std::ostringstream o;
    o << "// Resource tables of " << scriptName << ", written by qvrc. Do not edit.\n"
      << "#include <win16/module.h>\n\n"
      << "namespace {\n\n";

    for (size_t i = 0; i < script.dialogs.size(); ++i) {
        const Dialog &d = script.dialogs[i];
        if (d.controls.empty())
            continue;
        o << "const win16::res::ControlTemplate qvrcDialog" << i << "Controls[] = {\n";
        for (const Control &c : d.controls)
            o << "    {" << Literal(c.className) << ", " << Literal(c.text) << ", " << c.id
              << ", " << Hex(c.style) << ", " << c.x << ", " << c.y << ", " << c.cx << ", "
              << c.cy << "},\n";
        o << "};\n";
    }
    if (!script.dialogs.empty()) {
        o << "const win16::res::DialogTemplate qvrcDialogs[] = {\n";
        for (size_t i = 0; i < script.dialogs.size(); ++i) {
            const Dialog &d = script.dialogs[i];
            o << "    {";
            NameAndNumber(o, d.id);
            o << ", " << Hex(d.style) << ", " << d.x << ", " << d.y << ", " << d.cx << ", "
              << d.cy << ", " << Literal(d.caption) << ", "
              << (d.hasFont ? Literal(d.fontName) : std::string("nullptr")) << ", "
              << d.pointSize << ", ";
            if (d.controls.empty())
                o << "nullptr, 0},\n";
            else
                o << "qvrcDialog" << i << "Controls, " << d.controls.size() << "},\n";
        }
        o << "};\n";
    }
    if (!script.strings.empty()) {
        o << "const win16::res::StringEntry qvrcStrings[] = {\n";
        for (const StringItem &s : script.strings)
            o << "    {" << s.id << ", " << Literal(s.text) << "},\n";
        o << "};\n";
    }
    WritePictures(o, script.bitmaps, "qvrcBitmap");
    WritePictures(o, script.icons, "qvrcIcon");
    WriteTables(o, script.menus, "MenuItemTemplate", "MenuTemplate", "qvrcMenu", "qvrcMenus",
                &Menu::items, [&](const MenuItem &item) {
                    o << "    {" << item.flags << ", " << item.id << ", " << Literal(item.text) << "},\n";
                });
    WriteTables(o, script.accelerators, "AcceleratorEntry", "AcceleratorTable", "qvrcAccelerators",
                "qvrcAcceleratorTables", &AcceleratorTable::entries, [&](const Accelerator &a) {
                    o << "    {" << unsigned(a.flags) << ", " << a.key << ", " << a.id << "},\n";
                });

    auto table = [&](bool present, const char *name, size_t count) {
        o << "    " << (present ? name : "nullptr") << ", " << count << ",\n";
    };
    o << "\n} // namespace\n\n"
      << "extern const win16::res::ModuleResources " << symbol << ";\n"
      << "const win16::res::ModuleResources " << symbol << " = {\n";
    table(!script.dialogs.empty(), "qvrcDialogs", script.dialogs.size());
    table(!script.strings.empty(), "qvrcStrings", script.strings.size());
    table(!script.bitmaps.empty(), "qvrcBitmaps", script.bitmaps.size());
    table(!script.icons.empty(), "qvrcIcons", script.icons.size());
    table(!script.menus.empty(), "qvrcMenus", script.menus.size());
    table(!script.accelerators.empty(), "qvrcAcceleratorTables", script.accelerators.size());
    o << "};\n";
    return o.str();
}

} // namespace qvrc
