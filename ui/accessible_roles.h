#pragma once

// Roles that Qt's own accessibility does not give the program's widgets:
// its secondary windows (Help, About, the analysis windows) are windows to
// a screen reader, where Qt calls a plain top-level widget a "filler", and
// the About window's web address is a link that can be followed.
// Installed once for the application; later calls do nothing.
void installAccessibleRoles();
