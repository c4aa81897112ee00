# Windows version test, single-instance guard and Media Center relaunch.
