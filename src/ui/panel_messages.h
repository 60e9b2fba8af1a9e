// The message panel: a text panel registered as the place where messages are written.
#pragma once

class PANEL;

// Not owned; null unregisters. Called once at start-up, before any message is written. What
// the panel is given is kept in msg_history() too.
void msg_registerpanel(PANEL *panel);
