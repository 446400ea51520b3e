// DDE conversations between programs: connecting to a service, poke and
// request transactions, and disconnecting. Requests travel as DDE frames
// over the desktop channel and reach the server's callback when the server
// retrieves messages.
#include "dde/dde_state.h"

#include "desktop/byte_codec.h"
#include "desktop/desktop_internal.h"
#include "desktop/desktop_state.h"
#include "kernel/ansi_chars.h"
#include "win/kernel.h"

#include <algorithm>

namespace dde {
namespace {

// Carries each DDE operation from the calling program to its peer and back. The Dde functions
// write an operation byte and its fields, ask delivers them, and on_frame picks the handler that
// reads the same fields in the same order, so writer and reader must change together. Each side
// keeps its own entry in the shared conversation table, holding the other side's pid and handle;
// frames name the receiver's handle. Handlers run program callbacks, which may change that table,
// so they work on copies around those calls.
enum Op : std::uint8_t { OP_CONNECT = 1, OP_POKE = 2, OP_REQUEST = 3, OP_DISCONNECT = 4 };

// Gives back the atom references the conversation took when it was made; an atom of 0 means there
// was none. It must run once per conversation, after the last callback that is passed these atoms.
void release(const Conversation& c) {
    if (c.service)
        GlobalDeleteAtom(static_cast<ATOM>(c.service));
    if (c.topic)
        GlobalDeleteAtom(static_cast<ATOM>(c.topic));
}

// The conversation a peer names, only when that peer is its other side.
Conversation* conversation_of(int pid, HCONV conv) {
    // Handles are plain counting numbers, so a peer could name a conversation that belongs to
    // another program; the pid comparison turns that into not found.
    auto it = state().conversations.find(conv);
    if (it == state().conversations.end() || it->second.peer_pid != pid)
        return nullptr;
    return &it->second;
}

// The instance is looked up at each call, and one that is gone or has no callback answers 0, which
// the handlers take as no data or not processed.
HDDEDATA callback(const Conversation& c, UINT type, UINT fmt, HCONV conv, HSZ hsz1, HSZ hsz2, HDDEDATA data) {
    Instance* in = instance(c.inst);
    return in && in->callback ? in->callback(type, fmt, conv, hsz1, hsz2, data, 0, 0) : 0;
}

// Offers the connection to each local instance that serves the name, until one accepts. The result
// is the server's new handle, or 0 when nobody accepts.
std::uint32_t on_connect(int pid, desktop::Reader& r) {
    std::string service = r.str(255);
    std::string topic = r.str(255);
    HCONV client_conv = r.u32();
    if (!r.ok())
        return 0;
    for (auto& [id, in] : state().instances) {
        if ((in.flags & APPCMD_CLIENTONLY) || (in.flags & CBF_FAIL_CONNECTIONS))
            continue;
        bool serves = std::any_of(in.services.begin(), in.services.end(),
                                  [&](const std::string& s) { return kernel::ansi_same_text(s, service); });
        if (!serves || !in.callback)
            continue;
        // The atoms are added before the question because the callback is passed them; a refusal
        // releases them again, while an acceptance leaves them to the stored conversation.
        Conversation c { id, true, pid, client_conv, GlobalAddAtom(service.c_str()),
                         topic.empty() ? HSZ { 0 } : GlobalAddAtom(topic.c_str()) };
        DWORD inst_id = id;
        if (!in.callback(XTYP_CONNECT, 0, 0, c.topic, c.service, 0, 0, 0)) {
            release(c);
            continue;
        }
        HCONV conv = state().next_conv++;
        state().conversations[conv] = c;
        // The callback just run may have ended its instance, so it is looked up again by the saved
        // id before the confirmation is sent.
        Instance* after = instance(inst_id);
        if (after && !(after->flags & CBF_SKIP_CONNECT_CONFIRMS))
            after->callback(XTYP_CONNECT_CONFIRM, 0, conv, c.topic, c.service, 0, 0, 0);
        return conv;
    }
    return 0;
}

std::uint32_t on_poke(int pid, desktop::Reader& r) {
    HCONV conv = r.u32();
    std::string item = r.str(255);
    UINT fmt = r.u16();
    std::string bytes = r.str(desktop::FRAME_LIMIT);
    Conversation* c = conversation_of(pid, conv);
    // The fields are judged only after all are read, so one check of the reader covers a short
    // frame. A client's end of a conversation takes no pokes.
    if (!r.ok() || !c || !c->server)
        return DDE_FNOTPROCESSED;
    Instance* in = instance(c->inst);
    if (!in || (in->flags & CBF_FAIL_POKES))
        return DDE_FNOTPROCESSED;
    HSZ item_atom = item.empty() ? 0 : GlobalAddAtom(item.c_str());
    HDDEDATA data = make_data(std::move(bytes), fmt, item_atom);
    // The callback may disconnect this very conversation, which would leave the pointer dangling;
    // the copy keeps the topic usable.
    Conversation copy = *c;
    HDDEDATA flags = callback(copy, XTYP_POKE, fmt, conv, copy.topic, item_atom, data);
    // The data handle is valid only during the callback; the server has to copy what it wants to
    // keep.
    DdeFreeDataHandle(data);
    if (item_atom)
        GlobalDeleteAtom(static_cast<ATOM>(item_atom));
    // Only the low 16 bits, the DDE status flags, go back to the client.
    return flags & 0xFFFF;
}

std::uint32_t on_request(int pid, desktop::Reader& r, std::string& reply) {
    HCONV conv = r.u32();
    std::string item = r.str(255);
    UINT fmt = r.u16();
    Conversation* c = conversation_of(pid, conv);
    if (!r.ok() || !c || !c->server)
        return 0;
    Instance* in = instance(c->inst);
    if (!in || (in->flags & CBF_FAIL_REQUESTS))
        return 0;
    HSZ item_atom = item.empty() ? 0 : GlobalAddAtom(item.c_str());
    Conversation copy = *c;
    HDDEDATA data = callback(copy, XTYP_REQUEST, fmt, conv, copy.topic, item_atom, 0);
    if (item_atom)
        GlobalDeleteAtom(static_cast<ATOM>(item_atom));
    // The callback answers with a data handle. A 0 or unknown handle means no data; otherwise the
    // bytes are moved into the reply and the handle ends here. Returning 1 apart from the bytes
    // lets an empty answer still count as success.
    auto it = state().data.find(data);
    if (it == state().data.end())
        return 0;
    reply = it->second.bytes;
    state().data.erase(it);
    return 1;
}

std::uint32_t on_disconnect(int pid, desktop::Reader& r) {
    HCONV conv = r.u32();
    Conversation* c = conversation_of(pid, conv);
    if (!r.ok() || !c)
        return 0;
    // The entry is removed before the callback hears of it, so a DdeDisconnect from inside the
    // callback finds nothing and sends no frame back. The copy keeps the atoms for release.
    Conversation copy = *c;
    state().conversations.erase(conv);
    Instance* in = instance(copy.inst);
    if (in && !(in->flags & CBF_SKIP_DISCONNECTS))
        callback(copy, XTYP_DISCONNECT, 0, conv, 0, 0, 0);
    release(copy);
    return 1;
}

std::uint32_t on_frame(int pid, const std::string& payload, std::string& reply) {
    desktop::Reader r(payload);
    switch (r.u8()) {
    case OP_CONNECT: return on_connect(pid, r);
    case OP_POKE: return on_poke(pid, r);
    case OP_REQUEST: return on_request(pid, r, reply);
    case OP_DISCONNECT: return on_disconnect(pid, r);
    default: return 0;
    }
}

// A request to the program pid: a frame to another program, a direct call
// when the server is this program itself.
bool ask(int pid, const std::string& payload, std::uint32_t& result, std::string& reply) {
    // The return value tells only whether the peer was reached; what it answered is in result. A
    // local call runs the handler at once, so callbacks of this program run inside the caller's
    // Dde function.
    if (pid == desktop::own_pid()) {
        result = on_frame(pid, payload, reply);
        return true;
    }
    return desktop::call_peer(pid, desktop::FRAME_DDE, payload, result, reply);
}

void fail(DWORD inst, UINT error) {
    if (Instance* in = instance(inst))
        in->last_error = error;
}

} // namespace

void serve_peers() {
    static bool installed = false;
    if (!installed) {
        desktop::set_frame_handler(desktop::FRAME_DDE, on_frame);
        installed = true;
    }
}

void end_conversations(DWORD inst) {
    // DdeDisconnect erases from the table, so the handles are gathered first. If both ends belong
    // to this instance, ending one removes the other as well, and the later call for it merely
    // returns FALSE.
    std::vector<HCONV> convs;
    for (auto& [h, c] : state().conversations)
        if (c.inst == inst)
            convs.push_back(h);
    for (HCONV h : convs)
        DdeDisconnect(h);
}

} // namespace dde

using dde::state;

HCONV DdeConnect(DWORD inst, HSZ service, HSZ topic, LPVOID) {
    dde::Instance* in = dde::instance(inst);
    if (!in)
        return 0;
    std::string service_name = dde::atom_text(service);
    std::string topic_name = dde::atom_text(topic);
    // The candidates are copied out so that the peers are asked only after with_state has
    // returned. An empty service name matches every registered service.
    std::vector<std::pair<std::string, int>> servers;
    desktop::with_state([&](desktop::State& s) {
        for (auto& v : s.services)
            if (service_name.empty() || kernel::ansi_same_text(v.name, service_name))
                servers.emplace_back(v.name, v.pid);
    });
    for (auto& [name, pid] : servers) {
        // Each candidate gets a fresh handle, entered before asking because the frame carries it;
        // a failed attempt is erased and its number is not used again. With servers A and B and
        // the next handle 7, A's refusal uses up 7 and B is asked with 8.
        HCONV conv = state().next_conv++;
        state().conversations[conv] = dde::Conversation { inst, false, pid, 0, 0, 0 };
        desktop::Writer w;
        w.u8(dde::OP_CONNECT);
        // The registered name is sent, not the caller's, so a connection to any service still
        // reaches the server with a definite name.
        w.str(name);
        w.str(topic_name);
        w.u32(conv);
        std::uint32_t server_conv = 0;
        std::string reply;
        if (dde::ask(pid, w.data(), server_conv, reply) && server_conv) {
            dde::Conversation& c = state().conversations[conv];
            c.peer_conv = server_conv;
            c.service = GlobalAddAtom(name.c_str());
            c.topic = topic_name.empty() ? 0 : GlobalAddAtom(topic_name.c_str());
            return conv;
        }
        state().conversations.erase(conv);
    }
    dde::fail(inst, DMLERR_NO_CONV_ESTABLISHED);
    return 0;
}

BOOL DdeDisconnect(HCONV conv) {
    auto it = state().conversations.find(conv);
    if (it == state().conversations.end())
        return FALSE;
    dde::Conversation c = it->second;
    // The entry goes before the peer is told, so callbacks run meanwhile no longer find it. The
    // peer's answer is ignored: this side is closed even if the other program is gone.
    state().conversations.erase(it);
    desktop::Writer w;
    w.u8(dde::OP_DISCONNECT);
    w.u32(c.peer_conv);
    std::uint32_t result = 0;
    std::string reply;
    dde::ask(c.peer_pid, w.data(), result, reply);
    dde::release(c);
    return TRUE;
}

HDDEDATA DdeClientTransaction(LPBYTE data, DWORD size, HCONV conv, HSZ item, UINT format, UINT type, DWORD,
                              LPDWORD result) {
    if (result)
        *result = 0;
    auto it = state().conversations.find(conv);
    // Transactions start from the client's end only; a server's handle is refused without setting
    // an error.
    if (it == state().conversations.end() || it->second.server)
        return 0;
    dde::Conversation c = it->second;
    desktop::Writer w;
    if (type == XTYP_POKE) {
        w.u8(dde::OP_POKE);
        w.u32(c.peer_conv);
        w.str(dde::atom_text(item));
        w.u16(static_cast<std::uint16_t>(format));
        w.str(data ? std::string(reinterpret_cast<const char*>(data), size) : std::string());
    } else if (type == XTYP_REQUEST) {
        w.u8(dde::OP_REQUEST);
        w.u32(c.peer_conv);
        w.str(dde::atom_text(item));
        w.u16(static_cast<std::uint16_t>(format));
    } else {
        dde::fail(c.inst, DMLERR_INVALIDPARAMETER);
        return 0;
    }
    std::uint32_t answer = 0;
    std::string reply;
    // Failing to reach the peer is reported apart from a peer that answered but declined, which
    // gives DMLERR_NOTPROCESSED below.
    if (!dde::ask(c.peer_pid, w.data(), answer, reply)) {
        dde::fail(c.inst, DMLERR_SERVER_DIED);
        return 0;
    }
    if (type == XTYP_POKE) {
        // The flags are stored before they are judged, so the caller can see why a poke failed:
        // 0x8000 has DDE_FACK set and returns TRUE, while 0x4000, busy, is stored but returns 0.
        if (result)
            *result = answer;
        if (!(answer & DDE_FACK)) {
            dde::fail(c.inst, DMLERR_NOTPROCESSED);
            return 0;
        }
        return TRUE;
    }
    if (!answer) {
        dde::fail(c.inst, DMLERR_NOTPROCESSED);
        return 0;
    }
    // The reply becomes a new data handle in this program, separate from the one the server gave
    // up.
    return dde::make_data(std::move(reply), format, item);
}
