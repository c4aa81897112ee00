# Binding of LocalisedStrings.dll and the language it selects.
