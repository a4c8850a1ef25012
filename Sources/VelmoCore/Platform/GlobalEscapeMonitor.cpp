#include "Platform/GlobalEscapeMonitor.h"

#include <QPointer>
#include <QSet>
#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

namespace velmo {

namespace {
constexpr xcb_keysym_t escapeKeysym = 0xff1b;
}

struct GlobalEscapeMonitor::Connection {
    xcb_connection_t *xcb = nullptr;
    xcb_window_t root = XCB_NONE;
    uint8_t xinputOpcode = 0;
    QSet<uint32_t> escapeKeycodes;

    ~Connection()
    {
        if (xcb)
            xcb_disconnect(xcb);
    }
};

GlobalEscapeMonitor::GlobalEscapeMonitor(QObject *parent) : QObject(parent) {}

GlobalEscapeMonitor::~GlobalEscapeMonitor()
{
    delete m_notifier;
}

bool GlobalEscapeMonitor::connectOnce()
{
    if (m_connectTried)
        return bool(m_connection);
    m_connectTried = true;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;

    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    connection->xcb = xcb_connect(nullptr, &screenNumber);
    if (!connection->xcb || xcb_connection_has_error(connection->xcb))
        return false;

    const xcb_setup_t *setup = xcb_get_setup(connection->xcb);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return false;
    connection->root = screens.data->root;

    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection->xcb, &xcb_input_id);
    if (!extension || !extension->present)
        return false;
    connection->xinputOpcode = extension->major_opcode;

    // Raw events for master devices need XInput 2.1 or later; announce 2.2.
    xcb_input_xi_query_version_reply_t *version = xcb_input_xi_query_version_reply(
        connection->xcb, xcb_input_xi_query_version(connection->xcb, 2, 2), nullptr);
    const bool recentEnough =
        version && (version->major_version > 2 || (version->major_version == 2 && version->minor_version >= 1));
    std::free(version);
    if (!recentEnough)
        return false;

    // Every keycode that the current keymap gives the Escape keysym.
    const uint8_t minKeycode = setup->min_keycode;
    const uint8_t count = uint8_t(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
        connection->xcb, xcb_get_keyboard_mapping(connection->xcb, minKeycode, count), nullptr);
    if (mapping) {
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        const int perKeycode = mapping->keysyms_per_keycode;
        const int total = xcb_get_keyboard_mapping_keysyms_length(mapping);
        for (int i = 0; i < total; ++i) {
            if (keysyms[i] == escapeKeysym && perKeycode > 0)
                connection->escapeKeycodes.insert(uint32_t(minKeycode + i / perKeycode));
        }
        std::free(mapping);
    }
    if (connection->escapeKeycodes.isEmpty())
        return false;

    m_connection = std::move(connection);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection->xcb), QSocketNotifier::Read);
    m_notifier->setEnabled(false);
    connect(m_notifier, &QSocketNotifier::activated, this, &GlobalEscapeMonitor::drainEvents);
    return true;
}

void GlobalEscapeMonitor::selectRawKeys(bool on)
{
    struct {
        xcb_input_event_mask_t header;
        uint32_t bits;
    } mask{};
    mask.header.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    mask.header.mask_len = 1;
    mask.bits = on ? (XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE) : 0;
    xcb_input_xi_select_events(m_connection->xcb, m_connection->root, 1, &mask.header);
    xcb_flush(m_connection->xcb);
}

void GlobalEscapeMonitor::start()
{
    if (m_watching || !connectOnce())
        return;
    if (xcb_connection_has_error(m_connection->xcb))
        return;
    // Whatever was still on its way from an earlier watch is stale.
    discardPending();
    m_escapeDown = false;
    selectRawKeys(true);
    m_watching = true;
    m_notifier->setEnabled(true);
}

void GlobalEscapeMonitor::stop()
{
    if (!m_watching)
        return;
    m_watching = false;
    m_notifier->setEnabled(false);
    if (xcb_connection_has_error(m_connection->xcb))
        return;
    selectRawKeys(false);
    discardPending();
}

void GlobalEscapeMonitor::discardPending()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection->xcb))
        std::free(event);
}

void GlobalEscapeMonitor::drainEvents()
{
    if (!m_connection)
        return;
    if (xcb_connection_has_error(m_connection->xcb)) {
        // The display went away: nothing more will come.
        m_notifier->setEnabled(false);
        m_watching = false;
        return;
    }
    int presses = 0;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection->xcb)) {
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
            const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
            if (generic->extension == m_connection->xinputOpcode
                && (generic->event_type == XCB_INPUT_RAW_KEY_PRESS
                    || generic->event_type == XCB_INPUT_RAW_KEY_RELEASE)) {
                const auto *raw = reinterpret_cast<const xcb_input_raw_key_press_event_t *>(event);
                if (m_connection->escapeKeycodes.contains(raw->detail)) {
                    if (generic->event_type == XCB_INPUT_RAW_KEY_RELEASE) {
                        m_escapeDown = false;
                    } else if (!m_escapeDown && !(raw->flags & XCB_INPUT_KEY_EVENT_FLAGS_KEY_REPEAT)) {
                        m_escapeDown = true;
                        ++presses;
                    }
                }
            }
        }
        std::free(event);
    }
    // Signals go out after the queue is read, so a receiver that stops the
    // monitor does not leave events half-handled; one that deletes it ends
    // the loop too.
    const QPointer<GlobalEscapeMonitor> self(this);
    for (int i = 0; i < presses && self && m_watching; ++i)
        Q_EMIT escapePressed();
}

} // namespace velmo
