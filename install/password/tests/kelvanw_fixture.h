// Test fixture of the change-password library against the network-accounts
// provider: two domains made by netadmin, the machine's settings, the
// profiles the domain lists come from, and the boxes recorded.
#pragma once

#include "box_recorder.h"
#include "kelvanw.h"
#include "netapi_fixture.h"

#include "win/dos.h"

#include <string>

namespace kelvanw_test {

class KelvanTest : public netapi_test::NetTest {
protected:
    // Adds a section with one key to the machine's settings, in place of the
    // one the previous call added; call it after the [netapi] settings,
    // which rewrite the file.
    void MachineSetting(const std::string& section, const std::string& key, const std::string& value) {
        if (m_base_ini.empty())
            m_base_ini = read_host_file("../machine.ini");
        write_host_file("../machine.ini", m_base_ini + "[" + section + "]\r\n" + key + "=" + value + "\r\n");
        dos::reset_machine();
    }
    // Writes a value of the default profile; null removes it.
    static void Profile(const char* section, const char* key, const char* text) {
        if (text)
            ASSERT_TRUE(ZELWRITEPROFILESTRING(0, section, key, text));
        else
            ZELWRITEPROFILESTRING(0, section, key, nullptr);
    }
    // The domains of a NewPassword, in order.
    static std::vector<std::string> Domains(const NewPassword& p) {
        TList<String> list;
        p.GetDomainList(list);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < list.Count(); ++i)
            out.emplace_back(list.GetObject(i)->View());
        return out;
    }

    BoxRecorder recorder;

private:
    std::string m_base_ini;
};

} // namespace kelvanw_test
