# Options dialog.
