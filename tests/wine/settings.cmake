# Settings file, first-run choice and display-mode test.
