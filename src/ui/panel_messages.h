// The message panel: a text panel registered as the place where messages are written.
#pragma once

class PANEL;

// Not owned; null unregisters. Called once at start-up, before any message is written.
void msg_registerpanel(PANEL *panel);
