// The settings dialog's widgets.
#pragma once

struct TDialogControls {};
