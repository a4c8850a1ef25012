#include "Platform/DisplayFence.h"

#include <QGuiApplication>

#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

namespace velmo {

namespace {

xcb_connection_t *applicationConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Qt draws windows into shared memory only when the server has the
// extension, it was not turned off, and a segment of ours attaches (it does
// not from another machine): the same test Qt's images pass.
bool usesSharedImages(xcb_connection_t *connection)
{
    if (qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        return false;
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return false;
    const int id = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
    if (id == -1)
        return false;
    void *address = shmat(id, nullptr, 0);
    shmctl(id, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void *>(-1))
        return false;
    const xcb_shm_seg_t segment = xcb_generate_id(connection);
    xcb_generic_error_t *error =
        xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, uint32_t(id), true));
    const bool attached = !error;
    std::free(error);
    if (attached)
        xcb_shm_detach(connection, segment);
    shmdt(address);
    xcb_flush(connection);
    return attached;
}

} // namespace

struct DisplayFence::State {
    xcb_connection_t *connection = nullptr;
    unsigned int sequence = 0;
    bool armed = false;

    void drop()
    {
        if (armed)
            xcb_discard_reply(connection, sequence);
        armed = false;
    }
};

std::unique_ptr<DisplayFence> DisplayFence::create()
{
    xcb_connection_t *connection = applicationConnection();
    if (!connection)
        return nullptr;
    static const bool shared = usesSharedImages(connection);
    if (!shared)
        return nullptr;
    auto state = std::make_unique<State>();
    state->connection = connection;
    return std::unique_ptr<DisplayFence>(new DisplayFence(std::move(state)));
}

DisplayFence::DisplayFence(std::unique_ptr<State> state) : m_state(std::move(state)) {}

DisplayFence::~DisplayFence()
{
    if (m_state && applicationConnection() == m_state->connection)
        m_state->drop();
}

void DisplayFence::arm()
{
    m_state->drop();
    // Any request with a reply will do; the server answers in order.
    m_state->sequence = xcb_get_input_focus(m_state->connection).sequence;
    m_state->armed = true;
    xcb_flush(m_state->connection);
}

bool DisplayFence::isPassed()
{
    if (!m_state->armed)
        return true;
    void *reply = nullptr;
    xcb_generic_error_t *error = nullptr;
    if (!xcb_poll_for_reply(m_state->connection, m_state->sequence, &reply, &error))
        return false;
    std::free(reply);
    std::free(error);
    m_state->armed = false;
    return true;
}

} // namespace velmo
