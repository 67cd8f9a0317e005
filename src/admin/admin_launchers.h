#pragma once
// Plugs the operator, rights and deletion forms into the main form's launchers.
void registerAdminLaunchers();
