#pragma once
// Registers the forms of the maintenance commands (backup, restore, clearing, data check, combining).
void registerAdminLaunchers();
