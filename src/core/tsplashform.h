#pragma once
// `TSplashForm` ("装入文件"): never shown. Making one gives the program's windows the tool-window style (no
// taskbar button); `set_vaxol` is the alias set-up.
#include "platform/ui/form.h"

class TSplashForm : public ui::Form {
    Q_OBJECT

public:
    explicit TSplashForm(QWidget* parent = nullptr);

    void FormCreate();
    // Adds whichever of "vaxol" and "vaxol_temp" the engine lacks, on the default database folder, when
    // that folder holds the database; saves the engine configuration in every case. False when the data
    // root cannot be made or the configuration cannot be saved (`error` says why).
    [[nodiscard]] bool set_vaxol(QString* error = nullptr);
};

extern TSplashForm* SplashForm;

// Whether a splash form has set the tool-window style, and applying it to a top-level form.
[[nodiscard]] bool toolWindowStyle();
void applyToolWindowStyle(QWidget* form);
