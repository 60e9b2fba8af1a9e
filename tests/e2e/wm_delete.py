"""Sends WM_DELETE_WINDOW to a window, as a window manager does when its close button is hit.

Usage: wm_delete.py DISPLAY WINDOW-ID
"""

import sys

from Xlib import X, display, protocol


def main():
    screen_display, window_id = sys.argv[1], int(sys.argv[2], 0)
    conn = display.Display(screen_display)
    window = conn.create_resource_object("window", window_id)
    protocols = conn.intern_atom("WM_PROTOCOLS")
    delete = conn.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    # A request still in flight when the connection closes may be dropped by the server.
    conn.sync()
    conn.close()


if __name__ == "__main__":
    main()
