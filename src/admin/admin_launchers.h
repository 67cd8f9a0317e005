#pragma once
// Plugs the operator, rights, deletion and maintenance forms into the main form's launchers.
void registerAdminLaunchers();
