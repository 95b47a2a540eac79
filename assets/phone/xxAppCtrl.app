Glimra placeholder for xxAppCtrl.app. It is not the real phone file: put the real one in its place (see README.md).
